#pragma once

#include "engine/core/fields.h"

namespace engine {
class SceneObject;
}

namespace game {

// One tutorial step: the hint shown while it is active, and whether it has been retired.
struct OnBoardingData {
    engine::SceneObject* OnBoardingObject = nullptr;
    bool OnBoardingStepComplete = false;

    static void describe(engine::FieldList<OnBoardingData>& f) {
        f.field("OnBoardingObject", &OnBoardingData::OnBoardingObject);
        f.field("OnBoardingStepComplete", &OnBoardingData::OnBoardingStepComplete);
    }
};

}  // namespace game
