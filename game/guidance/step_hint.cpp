/*
 * Finds the first stage that holds on each frame event and rewrites label, icon and marker only
 * when that choice changes. The index of the stage being said is kept in shown_, -1 for none, and
 * only show changes it. Disabling goes through show(-1), so the marker goes down with the hint.
 */
#include "game/guidance/step_hint.h"

#include "engine/core/scene_object.h"
#include "game/core/delegate_script.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"

namespace game {

bool HintStage::holds() const {
    if (While && !While->activeInHierarchy()) return false;
    if (!ShortOf) return true;
    for (int i = 0; i < static_cast<int>(ShortOf->requireddata.size()); ++i) {
        if (ShortOf->requireddata[static_cast<std::size_t>(i)].ResourceID != ShortResource) continue;
        const int owed = ShortOf->owed(i);
        // With 30 still owed, the stage holds when the currency check for 30 fails; a paid entry,
        // owing 0, never makes it hold.
        if (owed > 0 && !ResourcesCurrencyScript::currencygreatercheck.raise(ShortResource, owed)) return true;
    }
    return false;
}

void StepHint::onEnable() {
    handlers_.add<&StepHint::UpdateFunction>(DelegateScript::updatefunction);
    UpdateFunction();
}

void StepHint::onDisable() { show(-1); }

engine::SceneObject* StepHint::target() const {
    // The index is not checked against the list, so Stages must not shrink while a stage is being
    // said.
    return shown_ >= 0 ? Stages[static_cast<std::size_t>(shown_)].Target : nullptr;
}

void StepHint::UpdateFunction() {
    int holds = -1;
    for (std::size_t i = 0; i < Stages.size() && holds < 0; ++i)
        if (Stages[i].holds()) holds = static_cast<int>(i);
    if (holds != shown_) show(holds);
}

void StepHint::show(int stage) {
    if (shown_ >= 0) {
        // The old marker goes off before the new one goes on, so two stages that share a marker
        // end with it shown.
        if (engine::SceneObject* marker = Stages[static_cast<std::size_t>(shown_)].Marker) marker->setActive(false);
    }
    shown_ = stage;
    if (stage < 0) return;
    const HintStage& s = Stages[static_cast<std::size_t>(stage)];
    // An empty text or picture leaves what the label or icon already had.
    if (Label && !s.Text.empty()) Label->text = s.Text;
    if (Icon && !s.Picture.empty()) Icon->picture = s.Picture;
    if (s.Marker) s.Marker->setActive(true);
}

}  // namespace game
