#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class IconImage;
struct AsyncSceneLoad;
}  // namespace engine

namespace game {

// The loading scene: opens the world the player reached last, with a progress bar.
class Loading : public engine::Component {
public:
    std::string SceneToLoad = "Gameplay";
    engine::IconImage* FillBar = nullptr;
    std::shared_ptr<engine::AsyncSceneLoad> asyncOperation;
    // The scenes a stored "SceneName" may resume: the worlds. Any other stored name (the splash,
    // this scene, a developer scene, a damaged value) opens the first world.
    std::vector<std::string> Worlds;

    static void describe(engine::FieldList<Loading>& f);

    void LoadGamePlayScene();
    bool onMessage(std::string_view message, int value) override;

protected:
    void onCreate() override;

private:
    engine::Routine LoadingRoutine();
    engine::Routine ProgressRoutine();
};

}  // namespace game
