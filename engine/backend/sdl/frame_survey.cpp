#include "engine/backend/sdl/frame_survey.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

template <class T>
void mix(std::uint64_t& hash, const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char byte : bytes) hash = (hash ^ byte) * kFnvPrime;
}

bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

// Anti-aliased and rounded edges may touch the pixel beside the polygon's bounds.
constexpr int kEdgeMargin = 2;

SDL_Rect boundsOf(const SDL_Vertex* corners, int count, const SDL_Rect* clip) {
    float minX = corners[0].position.x, maxX = minX, minY = corners[0].position.y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, corners[i].position.x);
        maxX = std::max(maxX, corners[i].position.x);
        minY = std::min(minY, corners[i].position.y);
        maxY = std::max(maxY, corners[i].position.y);
    }
    const int left = int(std::floor(minX)) - kEdgeMargin, top = int(std::floor(minY)) - kEdgeMargin;
    SDL_Rect box{left, top, int(std::ceil(maxX)) + kEdgeMargin - left, int(std::ceil(maxY)) + kEdgeMargin - top};
    if (clip && !SDL_IntersectRect(&box, clip, &box)) return SDL_Rect{0, 0, 0, 0};
    return box;
}

}  // namespace

bool FrameSurvey::touches(const SDL_Vertex* corners, int count, const SDL_Rect& area) {
    if (count < 3) return false;
    const SDL_Rect box = boundsOf(corners, count, nullptr);
    return SDL_HasIntersection(&box, &area) == SDL_TRUE;
}

void FrameSurvey::beginPart(const void* key) {
    parts_.push_back(Part{key, kFnvOffset, SDL_Rect{0, 0, 0, 0}});
    partOpen_ = true;
}

FrameSurvey::Part* FrameSurvey::current() {
    if (!partOpen_) beginPart(nullptr);
    return &parts_.back();
}

void FrameSurvey::addFill(const void* picture, const SDL_Color& tint, int blend, const SDL_Vertex* corners, int count,
                          const SDL_Rect* clip) {
    if (count < 3) return;
    Part& part = *current();
    mix(part.fingerprint, picture);
    mix(part.fingerprint, tint);
    mix(part.fingerprint, blend);
    const SDL_Rect none{0, 0, -1, -1};
    mix(part.fingerprint, clip ? *clip : none);
    for (int i = 0; i < count; ++i) {
        mix(part.fingerprint, corners[i].position);
        mix(part.fingerprint, corners[i].tex_coord);
    }
    part.bounds = unite(part.bounds, boundsOf(corners, count, clip));
}

// Parts are matched by key. A part that changed, came or went damages where it
// was and where it is; parts that kept their look but changed their order
// among each other change what covers what, so the whole output is damaged.
std::optional<SDL_Rect> FrameSurvey::damage(const FrameSurvey& before, const FrameSurvey& after) {
    const SDL_Rect whole{0, 0, after.outputSize_.x, after.outputSize_.y};
    if (before.outputSize_.x != after.outputSize_.x || before.outputSize_.y != after.outputSize_.y) return whole;

    std::unordered_map<const void*, std::size_t> earlier;
    earlier.reserve(before.parts_.size());
    for (std::size_t i = 0; i < before.parts_.size(); ++i) earlier.emplace(before.parts_[i].key, i);
    if (earlier.size() != before.parts_.size()) return whole;  // a key twice: no telling which is which

    std::vector<bool> matched(before.parts_.size(), false);
    SDL_Rect damaged{0, 0, 0, 0};
    std::size_t lastMatched = 0;
    bool anyMatched = false;
    for (const Part& part : after.parts_) {
        const auto found = earlier.find(part.key);
        if (found == earlier.end() || matched[found->second]) {
            damaged = unite(damaged, part.bounds);
            continue;
        }
        const Part& old = before.parts_[found->second];
        matched[found->second] = true;
        if (anyMatched && found->second < lastMatched) return whole;
        lastMatched = found->second;
        anyMatched = true;
        if (old.fingerprint != part.fingerprint || !SDL_RectEquals(&old.bounds, &part.bounds))
            damaged = unite(damaged, unite(old.bounds, part.bounds));
    }
    for (std::size_t i = 0; i < before.parts_.size(); ++i)
        if (!matched[i]) damaged = unite(damaged, before.parts_[i].bounds);
    if (isEmpty(damaged) || !SDL_IntersectRect(&damaged, &whole, &damaged)) return std::nullopt;
    return damaged;
}

}  // namespace engine
