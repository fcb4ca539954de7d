// The pixels of a picture in memory: RGBA rows, top row first.
//
// Guarantees: a buffer holds either bytes handed over as a vector or memory
// a decoder allocated, adopted as it is with the function that frees it, so
// decoded pixels are never copied on their way to the GPU; moving a buffer
// never copies its bytes; an empty buffer has no bytes and a null data().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tf {

class PixelBuffer {
public:
    using Release = void (*)(void*);

    PixelBuffer() = default;
    explicit PixelBuffer(std::vector<uint8_t> bytes) : owned_(std::move(bytes)), size_(owned_.size()) {}
    // Takes `size` bytes at `bytes`, which `release` frees when the buffer goes (null bytes: empty).
    static PixelBuffer adopt(uint8_t* bytes, std::size_t size, Release release);

    const uint8_t* data() const { return adopted_ ? adopted_.get() : (owned_.empty() ? nullptr : owned_.data()); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t operator[](std::size_t i) const { return data()[i]; }
    friend bool operator==(const PixelBuffer& a, const PixelBuffer& b);

private:
    struct Releaser {
        Release release;
        void operator()(uint8_t* bytes) const { release(bytes); }
    };
    std::vector<uint8_t> owned_;
    std::unique_ptr<uint8_t, Releaser> adopted_;
    std::size_t size_ = 0;
};

} // namespace tf
