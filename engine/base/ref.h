// Reference counting for engine objects (nodes, actions, textures).
//
// Guarantees:
// - An object made by a create() factory starts with one reference that is
//   owned by the autorelease pool; the pool drops it at the end of the frame
//   (the last step of Director::mainLoop drains it), so an object nobody
//   retained by then is destroyed.
// - retain()/release() are for the main thread only; the count never goes
//   below zero (a release on a zero count is a logged no-op).
// - RefPtr<T> is the owning smart pointer for code that keeps an object past
//   the frame it was made in.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tf {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release();
    // Hands one reference to the autorelease pool; returns this for chaining.
    Ref* autorelease();
    int referenceCount() const { return refs_; }

private:
    int refs_ = 1;
};

// The pool of pending releases, drained once per frame by the director.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { pending_.push_back(object); }
    void drain();
    std::size_t size() const { return pending_.size(); }

private:
    std::vector<Ref*> pending_;
};

// Makes a T with `new`, hands it to the pool, and returns it. Factories use it.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args)
{
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : ptr_(object) { if (ptr_) ptr_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
    ~RefPtr() { if (ptr_) ptr_->release(); }
    RefPtr& operator=(RefPtr other) noexcept { std::swap(ptr_, other.ptr_); return *this; }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(ptr_, other.ptr_); }

private:
    T* ptr_ = nullptr;
};

} // namespace tf
