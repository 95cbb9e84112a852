/*
 * Shows and retires tutorial steps by their index in the list; on start only the first hint is
 * left showing. Showing a step does not hide the others, so each has to be retired by its own
 * call. Retiring is final here: the complete flag is never cleared, and a flagged step ignores
 * later calls.
 */
#include "game/guidance/on_boarding_script.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

// The pointer leads into the vector, so it must not be kept across a change of the list.
OnBoardingData* OnBoardingScript::step(int Index) {
    if (Index >= 0 && static_cast<std::size_t>(Index) < onboarding.size()) return &onboarding[Index];
    // A world whose list is shorter than the steps the game uses is a set-up fault, not a crash.
    engine::log::warning("tutorial step " + std::to_string(Index) + " is not in the list of " + object().path());
    return nullptr;
}

void OnBoardingScript::onStart() {
    for (auto& s : onboarding)
        if (s.OnBoardingObject) s.OnBoardingObject->setActive(false);
    if (!onboarding.empty() && onboarding[0].OnBoardingObject) onboarding[0].OnBoardingObject->setActive(true);
}

void OnBoardingScript::OnBoardingArrowActive(int Index) {
    OnBoardingData* s = step(Index);
    if (!s || s->OnBoardingStepComplete) return;
    if (s->OnBoardingObject) s->OnBoardingObject->setActive(true);
}

void OnBoardingScript::OnBoardingArrowDisable(int Index) {
    OnBoardingData* s = step(Index);
    if (!s || s->OnBoardingStepComplete) return;
    // Set even if the step was never shown, so a step done early does not appear afterwards.
    s->OnBoardingStepComplete = true;
    if (s->OnBoardingObject) s->OnBoardingObject->setActive(false);
}

}  // namespace game
