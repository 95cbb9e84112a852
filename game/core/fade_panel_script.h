#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

namespace engine {
class IconImage;
}

namespace game {

// Darkens the screen at a world's exit: each frame the image fades a further frame-time / 0.4 s
// of the way to opaque, so it is nearly black when the next world loads.
class FadePanelScript : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.4f;

    engine::IconImage* FadeImage = nullptr;

    static void describe(engine::FieldList<FadePanelScript>& f);

    void UpdateFunction();

protected:
    void onStart() override;
    void onEnable() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
