/*
 * Answers a refused press: the message Refuse, or a direct call, plays the sound, restarts the
 * note and swings the button sideways with a yoyo tween. shake_ and rest_ carry the state between
 * calls: a nonzero shake_ means a swing is running, and rest_ is the place stopShake returns the
 * button to, on the next press or on disabling.
 */
#include "game/presentation/button_refusal_feedback.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/screen_rect.h"

namespace game {

void ButtonRefusalFeedback::describe(engine::FieldList<ButtonRefusalFeedback>& f) {
    f.field("Shaken", &ButtonRefusalFeedback::Shaken);
    f.field("Note", &ButtonRefusalFeedback::Note);
    f.field("Sound", &ButtonRefusalFeedback::Sound);
    f.field("ShakeDistance", &ButtonRefusalFeedback::ShakeDistance);
    f.field("SwingTime", &ButtonRefusalFeedback::SwingTime);
    f.field("Swings", &ButtonRefusalFeedback::Swings);
}

bool ButtonRefusalFeedback::onMessage(std::string_view message, int) {
    if (message != "Refuse") return false;
    Refuse();
    return true;
}

void ButtonRefusalFeedback::Refuse() {
    if (Sound) Sound->play();
    if (Note) {
        Note->setActive(false);  // shown again from the start, its own timer with it
        Note->setActive(true);
    }
    if (!Shaken) return;
    stopShake();  // a second press shakes again from where it rests
    // By its local position, which moves it from whichever place its orientation gives it.
    engine::SceneObject* shaken = &Shaken->object();
    // Read after stopShake, since a place read in mid-swing would become the new rest and the
    // button would creep sideways.
    rest_ = glm::vec2(shaken->localPosition);
    engine::TweenSpec spec{.duration = SwingTime, .loops = Swings, .loopKind = engine::LoopKind::Yoyo};
    // With the id cleared, a later stopShake leaves the button alone instead of moving it to an
    // old rest place.
    spec.onComplete = [this] { shake_ = 0; };
    shake_ = engine::TweenService::of(scene()).vec2(
        *shaken, [shaken] { return glm::vec2(shaken->localPosition); },
        [shaken](glm::vec2 v) {
            shaken->localPosition.x = v.x;
            shaken->localPosition.y = v.y;
        },
        rest_ + glm::vec2(ShakeDistance, 0.0f), std::move(spec));
}

void ButtonRefusalFeedback::onDisable() { stopShake(); }

void ButtonRefusalFeedback::stopShake() {
    if (!shake_) return;
    if (auto* tweens = scene().services().find<engine::TweenService>()) tweens->kill(shake_);
    shake_ = 0;
    if (!Shaken) return;
    Shaken->object().localPosition.x = rest_.x;
    Shaken->object().localPosition.y = rest_.y;
}

}  // namespace game
