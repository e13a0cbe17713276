#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace engine {

// What one frame of a tree would draw, without drawing it: for each painted
// part (a node's own drawing, a scroll view's bar) a fingerprint of every
// fill it asks for and the output pixels those fills cover. Two surveys tell
// whether the picture changed between them and where.
class FrameSurvey {
public:
    explicit FrameSurvey(SDL_Point outputSize = {0, 0}) : outputSize_(outputSize) {}

    // The fills that follow belong to the part `key`, until the next call.
    void beginPart(const void* key);
    // One fill: its picture, tint and blend, and its corners in output pixels
    // with their texture coordinates; `clip` (null: none) limits what it covers.
    void addFill(const void* picture, const SDL_Color& tint, int blend, const SDL_Vertex* corners, int count,
                 const SDL_Rect* clip);

    SDL_Point outputSize() const { return outputSize_; }
    // Whether a fill with these corners may colour a pixel of `area`.
    static bool touches(const SDL_Vertex* corners, int count, const SDL_Rect& area);
    std::size_t partCount() const { return parts_.size(); }

    // The output rectangle where `after` may differ from `before`: everything
    // either drew there that the other did not draw the same. Null when the two
    // draw the same picture.
    static std::optional<SDL_Rect> damage(const FrameSurvey& before, const FrameSurvey& after);

private:
    struct Part {
        const void* key;
        std::uint64_t fingerprint;
        SDL_Rect bounds;  // empty (w = 0) when nothing of it shows
    };
    Part* current();

    SDL_Point outputSize_;
    std::vector<Part> parts_;
    bool partOpen_ = false;
};

}  // namespace engine
