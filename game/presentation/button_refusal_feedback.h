#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/tween/tween_service.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {
class AudioSource;
class ScreenRect;
class SceneObject;
}  // namespace engine

namespace game {

// Says "not yet" when a button is pressed while it cannot be: shakes the button sideways, plays a
// sound and shows a short note that hides itself. The button's refusal call "Refuse" reaches it.
class ButtonRefusalFeedback : public engine::Component {
public:
    engine::ScreenRect* Shaken = nullptr;
    engine::SceneObject* Note = nullptr;
    engine::AudioSource* Sound = nullptr;
    float ShakeDistance = 14.0f;  // pixels either side
    float SwingTime = 0.05f;
    int Swings = 6;  // even, so that it ends where it rests

    static void describe(engine::FieldList<ButtonRefusalFeedback>& f);

    void Refuse();
    bool onMessage(std::string_view message, int value) override;

protected:
    void onDisable() override;

private:
    void stopShake();

    engine::TweenId shake_ = 0;
    glm::vec2 rest_{0.0f};
};

}  // namespace game
