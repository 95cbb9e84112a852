#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"
#include "engine/tween/ease.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"

namespace engine {
class SceneObject;
}

namespace game {

// The level frame's HUD: switches its four screens on the frame's events, shows the level
// number and slides the level-number and coin panels in and out.
class UIManager : public engine::Component {
public:
    static inline UIManager* instance = nullptr;

    // Anchored heights of the panels: in view, and above the top of the screen.
    static constexpr float kShownY = -250.0f;
    static constexpr float kHiddenY = 1000.0f;

    engine::ScreenRect* CoinTextParent = nullptr;
    engine::TextLabel* CoinText = nullptr;
    engine::SceneObject* MainMenuDialogue = nullptr;
    engine::SceneObject* GamePlayDialogue = nullptr;
    engine::ScreenRect* GamePlayLevelNumberParent = nullptr;
    engine::TextLabel* GamePlayLevelNumberText = nullptr;
    engine::SceneObject* LevelCompleteDialogue = nullptr;
    engine::SceneObject* GameOverDialogue = nullptr;

    static void describe(engine::FieldList<UIManager>& f) {
        f.field("CoinTextParent", &UIManager::CoinTextParent);
        f.field("CoinText", &UIManager::CoinText);
        f.field("MainMenuDialogue", &UIManager::MainMenuDialogue);
        f.field("GamePlayDialogue", &UIManager::GamePlayDialogue);
        f.field("GamePlayLevelNumberParent", &UIManager::GamePlayLevelNumberParent);
        f.field("GamePlayLevelNumberText", &UIManager::GamePlayLevelNumberText);
        f.field("LevelCompleteDialogue", &UIManager::LevelCompleteDialogue);
        f.field("GameOverDialogue", &UIManager::GameOverDialogue);
    }

    // Slides the panel's anchored height to Ypos over `speed` seconds, stopping its earlier slide.
    void AnimateGamePlayLevelNumber(float Ypos, float speed, engine::Ease ease);
    void AnimateCoinTextParent(float Ypos, float speed, engine::Ease ease);

    void SetGamePlayLevelNumberText(int Level);
    void SetGameStartUI();
    void SetGameResetUI();
    void SetLevelCompleteUI();
    void SetGameOverUI();

protected:
    void onCreate() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void animate(engine::ScreenRect* panel, float y, float seconds, engine::Ease ease);

    // Added before the first frame and kept while the HUD lives, disabled or not; each with the
    // manager whose event it is, which may go first.
    engine::Subscriptions handlers_{this, engine::Subscriptions::Until::Destroyed};
};

}  // namespace game
