#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <string>

namespace game {

// The splash scene: shows the game's name for a moment, then loads the next scene.
class SplashScript : public engine::Component {
public:
    std::string SceneName;
    float DelayTime = 2.0f;

    static void describe(engine::FieldList<SplashScript>& f) {
        f.field("SceneName", &SplashScript::SceneName);
        f.field("DelayTime", &SplashScript::DelayTime);
    }

    void NextSceneLoad();
    void RetryScene();

    bool onMessage(std::string_view message, int value) override;

protected:
    void onStart() override;

private:
    engine::Routine DelayedNextSceneLoad();
};

}  // namespace game
