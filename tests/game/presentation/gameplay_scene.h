#pragma once

#include "engine/core/scene_object.h"
#include "engine/ui/ui_layout.h"
#include "helpers/content_scene.h"

#include <limits>

namespace acre_test {

// The game's own "GamePlay" scene file over a real store, on a phone-sized screen.
struct GamePlayScene : ContentScene {
    void open() { ContentScene::open("GamePlay"); }

    // Where the object's pivot is on the screen now, in pixels; NaN when it is not laid out.
    glm::vec2 pixelOf(const engine::SceneObject& o) const {
        engine::UiLayout layout;
        layout.compute(world.scene(), *screen);
        const engine::UiNode* node = layout.find(o);
        return node ? node->pixel({0.0f, 0.0f}) : glm::vec2(std::numeric_limits<float>::quiet_NaN());
    }
};

}  // namespace acre_test
