#include "engine/base/ref.h"

namespace engine {

namespace {
std::size_t g_live = 0;
}

Ref::Ref() { ++g_live; }

Ref::~Ref() { --g_live; }

std::size_t Ref::liveCount() { return g_live; }

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others;
    // keep draining until the pool stays empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

}  // namespace engine
