#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/text_label.h"
#include "game/guidance/hint_stage.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// A hint that says what is next while it is shown: of its stages, the first whose condition
// holds, so one hint can lead through several steps of a way (the bridge, then the gate, then
// the wall) as the world opens up. Its marker shows and hides with it.
class StepHint : public engine::Component {
public:
    engine::TextLabel* Label = nullptr;
    engine::IconImage* Icon = nullptr;
    std::vector<HintStage> Stages;

    static void describe(engine::FieldList<StepHint>& f) {
        f.field("Label", &StepHint::Label);
        f.field("Icon", &StepHint::Icon);
        f.field("Stages", &StepHint::Stages);
    }

    // What the stage said now is about; null when none is said or it names nothing.
    engine::SceneObject* target() const;
    int stage() const { return shown_; }

    // Says the first stage that holds; runs on the frame event while enabled.
    void UpdateFunction();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void show(int stage);

    int shown_ = -1;
    engine::Subscriptions handlers_{this};
};

}  // namespace game
