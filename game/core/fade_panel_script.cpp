/*
 * Brings an image from transparent to opaque in steps, driven by an event of DelegateScript that
 * it joins when enabled. Without an image it does nothing.
 */
#include "game/core/fade_panel_script.h"

#include "engine/core/runtime.h"
#include "engine/ui/icon_image.h"
#include "game/core/delegate_script.h"

#include <algorithm>

namespace game {

void FadePanelScript::describe(engine::FieldList<FadePanelScript>& f) {
    f.field("FadeImage", &FadePanelScript::FadeImage);
}

void FadePanelScript::onStart() {
    if (FadeImage) FadeImage->setOpacity(0.0f);
}

void FadePanelScript::onEnable() { handlers_.add<&FadePanelScript::UpdateFunction>(DelegateScript::updatefunction); }

void FadePanelScript::UpdateFunction() {
    if (!FadeImage) return;
    // A linear fade to 1 restarted every frame from where it stands.
    const float step = std::clamp(static_cast<float>(runtime().clock.deltaTime) / kFadeSeconds, 0.0f, 1.0f);
    // With a frame time of 0.1 s the step is 0.25, so opacity goes 0, 0.25, 0.4375. A frame of 0.4
    // s or longer is clamped to a step of 1 and lands on 1 exactly.
    const float a = FadeImage->opacity();
    FadeImage->setOpacity(a + (1.0f - a) * step);
}

}  // namespace game
