#pragma once

#include "engine/render/baked_mesh.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The light and the sky a scene is drawn under. The defaults are plain; the game sets its own.
struct Palette {
    SceneLight light{glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.6f), glm::vec3(0.5f), glm::vec3(0.4f)};
    // The sky's gradient, from straight up to the horizon, which is also the frame's clear colour.
    glm::vec3 zenith{0.5f}, skyBlue{0.6f}, horizon{0.7f};
    glm::vec3 fog{0.7f};  // what distant ground fades to
};

// How a character's animator and shape show in its posed parts. The defaults read the base
// layer alone and change nothing; the game sets its own.
struct CharacterRules {
    // A layer whose pose wins over the base layer's while it is weighted in past `overWeight` and
    // plays a state that poses the character (an attack over the walk); -1: none.
    int overLayer = -1;
    float overWeight = 0.01f;
    // Multiplies the tint while the character is hurt.
    glm::vec4 hurtTint{1.0f};
    // The body's width from its shape's first blend weight w (0..100):
    // widthBase + widthPerBlend * w / 100; a character without the shape is 1 wide.
    float widthBase = 1.0f, widthPerBlend = 0.0f;
};

}  // namespace engine
