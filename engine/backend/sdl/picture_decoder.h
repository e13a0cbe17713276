#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <SDL.h>

namespace engine {

// Decodes picture files on a thread of its own, one at a time in the order
// asked, so a big sprite sheet is ready before the frame that first draws it
// instead of holding that frame up. What comes out is only surfaces; turning
// them into textures stays with the renderer's thread.
class PictureDecoder {
public:
    // `prepare` runs on the decoding thread after each decode (a pixel format
    // conversion, say); it takes the surface and returns the one to keep, or
    // null on failure.
    using Prepare = std::function<SDL_Surface*(SDL_Surface*)>;

    explicit PictureDecoder(Prepare prepare);
    ~PictureDecoder();  // waits for the picture being decoded, drops the rest
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues `path` unless it is queued, being decoded or done already.
    void start(const std::string& path);
    // Whether `path` is decoded and waiting to be taken.
    bool isReady(const std::string& path) const;
    // A path whose picture is decoded and waiting to be taken; empty if none.
    std::string anyReady() const;

    struct Decoded {
        bool started = false;            // false: never asked for, nothing decoded
        SDL_Surface* surface = nullptr;  // the caller's to free; null when it failed
        std::string error;               // why it failed
    };
    // The decoded picture of `path`. Waits while it is being decoded; one
    // still queued is decoded on the calling thread rather than waited for.
    Decoded take(const std::string& path);

    // The same decode on the calling thread.
    static Decoded decodeNow(const std::string& path, const Prepare& prepare);

private:
    void run();

    Prepare prepare_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queued_;
    std::string decoding_;
    std::map<std::string, Decoded> done_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
