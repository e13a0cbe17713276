/*
 * Runs a decoding queue with at most one worker, in which a path moves from queued_ through
 * decoding_ to done_ until take removes it. mutex_ guards these three and the stop flag, while the
 * decoding itself runs unlocked. changed_ wakes the worker for new work or a stop, and wakes take
 * when a decode ends. In a build without the worker, paths stay queued until take decodes them on
 * its caller's thread.
 */
#include "engine/backend/sdl/picture_decoder.h"

#include <algorithm>

#include <SDL_image.h>

namespace engine {

// The decoders are set up here, once, so the thread never races the
// caller's thread to do it.
PictureDecoder::PictureDecoder(Prepare prepare) : prepare_(std::move(prepare)) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
#ifndef __EMSCRIPTEN__
    worker_ = std::thread([this] { run(); });
#endif
    // A page has no threads: each picture is decoded when it is first taken.
}

PictureDecoder::~PictureDecoder() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Only after the join: the worker still stores the picture it was decoding in done_ after the
    // stop is set.
    for (const auto& [path, decoded] : done_) SDL_FreeSurface(decoded.surface);
}

void PictureDecoder::start(const std::string& path) {
    {
        const std::lock_guard lock(mutex_);
        // A failed decode also counts as known while it waits in done_; once taken, the path can
        // be queued again.
        const bool known = decoding_ == path || done_.count(path) ||
                           std::find(queued_.begin(), queued_.end(), path) != queued_.end();
        if (known) return;
        queued_.push_back(path);
    }
    changed_.notify_all();
}

bool PictureDecoder::isReady(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    return done_.count(path) != 0;
}

std::string PictureDecoder::anyReady() const {
    const std::lock_guard lock(mutex_);
    return done_.empty() ? std::string() : done_.begin()->first;
}

PictureDecoder::Decoded PictureDecoder::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    const auto queued = std::find(queued_.begin(), queued_.end(), path);
    if (queued != queued_.end()) {
        // Removed before the lock is released, so the worker cannot pick up the same path as well.
        queued_.erase(queued);
        lock.unlock();
        return decodeNow(path, prepare_);
    }
    changed_.wait(lock, [&] { return decoding_ != path; });
    const auto it = done_.find(path);
    if (it == done_.end()) return Decoded{};
    Decoded decoded = it->second;
    done_.erase(it);
    return decoded;
}

// SDL keeps its error text per thread, so it is read where the call failed.
PictureDecoder::Decoded PictureDecoder::decodeNow(const std::string& path, const Prepare& prepare) {
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) return Decoded{true, nullptr, std::string("cannot decode: ") + IMG_GetError()};
    SDL_Surface* prepared = prepare ? prepare(decoded) : decoded;
    // prepare took over the decoded surface, so there is nothing to free here.
    if (!prepared) return Decoded{true, nullptr, std::string("cannot convert: ") + SDL_GetError()};
    return Decoded{true, prepared, {}};
}

void PictureDecoder::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        const std::string path = queued_.front();
        queued_.pop_front();
        // Set under the same lock as the pop, so start and take never see the path in neither
        // place.
        decoding_ = path;
        lock.unlock();
        Decoded decoded = decodeNow(path, prepare_);
        lock.lock();
        done_[path] = decoded;
        decoding_.clear();
        changed_.notify_all();
    }
}

}  // namespace engine
