#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <memory>
#include <string>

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
