#include "engine/base/ref.h"

#include "engine/base/log.h"

namespace tf {

void Ref::release()
{
    if (refs_ <= 0) {
        logError("release of an object with no references left");
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain()
{
    // Releasing may destroy objects whose destructors autorelease more; keep going until empty.
    while (!pending_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(pending_);
        for (Ref* object : batch) object->release();
    }
}

} // namespace tf
