#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    int triangleIndex = -1;  // into the mesh's whole triangle list; -1 for other shapes
};

// Layer masks: bit n stands for layer n (0..31).
constexpr unsigned kAllLayers = 0xffffffffu;
constexpr unsigned layerBit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }

}  // namespace engine
