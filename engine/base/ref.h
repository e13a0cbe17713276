#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Intrusive reference count. Objects start with one reference owned by their
// creator; `autorelease` hands that reference to the pool, which drops it after
// the current frame, so code may keep using an object it has just removed.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Inline: every frame holds and lets go of each node it updates.
    void retain() {
        assert(refs_ > 0);
        ++refs_;
    }
    void release() {
        assert(refs_ > 0);
        if (--refs_ == 0) delete this;
    }
    Ref* autorelease();
    int refCount() const { return refs_; }

    // Objects alive right now; tests use it to prove a torn-down scene is freed.
    static std::size_t liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    int refs_ = 1;
};

// Holds the references handed over by `autorelease` until `drain`.
// The Director drains it once after every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Constructs T, runs its `init(args...)` and autoreleases it; null when init fails.
template <class T, class... Args>
T* createWith(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// A strong pointer for engine and game code that must keep an object alive
// across a call that may release it (dispatchers, callbacks).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~RefPtr() {
        if (p_) p_->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

}  // namespace engine
