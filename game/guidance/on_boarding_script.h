#pragma once

#include "engine/core/component.h"
#include "game/guidance/on_boarding_data.h"

#include <vector>

namespace game {

// The ordered tutorial steps of one world; steps are shown and retired through the world controller.
class OnBoardingScript : public engine::Component {
public:
    std::vector<OnBoardingData> onboarding;

    static void describe(engine::FieldList<OnBoardingScript>& f) {
        f.field("onboarding", &OnBoardingScript::onboarding);
    }

    void OnBoardingArrowActive(int Index);
    void OnBoardingArrowDisable(int Index);

protected:
    void onStart() override;

private:
    OnBoardingData* step(int Index);
};

}  // namespace game
