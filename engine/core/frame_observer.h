#pragma once

#include <cstdint>

#include "engine/core/input.h"

namespace engine {

// Watches the frame loop without taking part in it: told of every touch and
// key as a frame delivers it, and of the frame's end once its scene change
// and clean-up are done. A host records play through one.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void inputDelivered(std::uint64_t frame, const InputDispatcher::QueuedEvent& event) = 0;
    virtual void frameEnded(std::uint64_t frame) = 0;
};

}  // namespace engine
