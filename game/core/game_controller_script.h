#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <string>

namespace engine {
class Button;
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class CaveScript;
class OnBoardingScript;

// The controller of one world: its number, the references many components read, the exit to
// the next world, the tutorial hooks and the payment accelerator.
class GameControllerScript : public engine::Component {
public:
    static inline GameControllerScript* Instance = nullptr;
    // True once a converter station has been enabled for 5 seconds; never set back.
    static inline bool SpawnCheck = false;

    engine::Camera* Cam = nullptr;
    int WordID = 0;
    std::string NextSceneName;
    engine::SceneObject* JoyStickObject = nullptr;
    engine::SceneObject* FadeOutPanel = nullptr;
    OnBoardingScript* onboardingscript = nullptr;
    CaveScript* cavescript = nullptr;
    int CoinExcelerateEnd = 20;
    int CoinExcelerateStart = 1;
    int tempExcelerateValue = 1;
    float AdditionDelay = 2.0f;
    engine::SceneObject* Player = nullptr;
    std::string PlayerSpawnString = "Player_Spawn_Position";
    engine::SceneObject* StartPosition = nullptr;
    engine::SceneObject* WeaponUpgradeButton = nullptr;
    int WeaponID = 0;
    engine::SceneObject* ParticleTargetPosition = nullptr;
    bool GoToNextScenecheck = true;
    bool check = true;

    static void describe(engine::FieldList<GameControllerScript>& f);

    void FadePanelActiveFunction();
    void JoyStickDisableFunction();
    void OnBoardingActiveFunction(int Index, float duration);
    void OnBoardingDeActiveFunction(int Index);
    void UpgradeWeaponFunction();
    int CoinsExcelerateFunction();
    void CoinsExcelerateResetFunction();

    bool onMessage(std::string_view message, int value) override;


    // What a player sees of the world it runs: the world's number, the player, and the upgrade
    // button while it shows and can be pressed (else null). The built-in player reads this.
    struct Seen {
        int world = 0;
        const engine::SceneObject* player = nullptr;
        engine::Button* upgradeButton = nullptr;
    };
    Seen seen() const;
protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    engine::Routine NextSceneTimeDelay();
    engine::Routine CoinsExcelerateTimeDelay();
    engine::Routine OnBoardingTimeDelay(int Index, float duration);
};

}  // namespace game
