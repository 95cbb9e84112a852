#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

// Something on screen that takes pointer presses (a touch or the left mouse button), in
// screen pixels with the origin at the top left. A press goes to the first listener that
// takes it; that listener then gets the pointer's moves and its release.
class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual bool pointerPressed(std::int64_t pointer, glm::vec2 position) = 0;
    virtual void pointerMoved(std::int64_t /*pointer*/, glm::vec2 /*position*/) {}
    virtual void pointerReleased(std::int64_t /*pointer*/, glm::vec2 /*position*/) {}
};

}  // namespace engine
