/*
 * Holds the state of one world and offers it to other components through a static pointer that is
 * set at creation. Leaving the world starts with the fade panel, which triggers a routine that
 * stores the next scene's name, waits and loads it. The payment amount grows with time once it has
 * been asked for, until a reset puts it back to its start. Tutorial arrows are passed on to the
 * onboarding script, shown after a delay and hidden at once.
 */
#include "game/core/game_controller_script.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/core/delegate_script.h"
#include "game/core/game_store.h"
#include "game/core/scene_names.h"
#include "game/guidance/on_boarding_script.h"
#include "game/player/character_movement_script.h"
#include "game/stations/cave_script.h"

namespace game {

// cavescript and ParticleTargetPosition are not listed here; onCreate finds them in the scene.
void GameControllerScript::describe(engine::FieldList<GameControllerScript>& f) {
    f.field("Cam", &GameControllerScript::Cam);
    f.field("WordID", &GameControllerScript::WordID);
    f.field("NextSceneName", &GameControllerScript::NextSceneName);
    f.field("JoyStickObject", &GameControllerScript::JoyStickObject);
    f.field("FadeOutPanel", &GameControllerScript::FadeOutPanel);
    f.field("onboardingscript", &GameControllerScript::onboardingscript);
    f.field("CoinExcelerateEnd", &GameControllerScript::CoinExcelerateEnd);
    f.field("CoinExcelerateStart", &GameControllerScript::CoinExcelerateStart);
    f.field("AdditionDelay", &GameControllerScript::AdditionDelay);
    f.field("Player", &GameControllerScript::Player);
    f.field("PlayerSpawnString", &GameControllerScript::PlayerSpawnString);
    f.field("StartPosition", &GameControllerScript::StartPosition);
    f.field("WeaponUpgradeButton", &GameControllerScript::WeaponUpgradeButton);
}

void GameControllerScript::onCreate() {
    Instance = this;
    // ParticleTargetPosition stays null when there is no player or the player has no movement
    // component, so users of it must expect null. The same holds for cavescript when the scene has
    // no "Main_Cave".
    if (Player)
        if (auto* movement = Player->getComponent<CharacterMovementScript>())
            ParticleTargetPosition = movement->ParticleTargetPosition;
    if (auto* cave = scene().find("Main_Cave")) cavescript = cave->getComponent<CaveScript>();
    // Relies on the described fields being filled in by now, since CoinExcelerateStart may differ
    // from its default of 1.
    tempExcelerateValue = CoinExcelerateStart;
}

void GameControllerScript::onStart() {
    auto& store = gameStore(*this);
    // The key is per world: world 2 uses "2FirstTimeRun". It is written on the first run, and
    // later runs find 1 and skip the save.
    const std::string key = std::to_string(WordID) + "FirstTimeRun";
    if (store.getInt(key, 0) == 0) {
        store.setInt(key, 1);
        store.save();
    }
}

void GameControllerScript::onDestroy() {
    // The next world's controller takes over at its creation; never leave a dangling one.
    if (Instance == this) Instance = nullptr;
}

bool GameControllerScript::onMessage(std::string_view message, int) {
    // Entry points for scene buttons.
    if (message == "UpgradeWeaponFunction") { UpgradeWeaponFunction(); return true; }
    return false;
}

void GameControllerScript::FadePanelActiveFunction() {
    if (FadeOutPanel) FadeOutPanel->setActive(true);
    // Lets the exit start once. Further calls show the panel again but do not begin a second wait
    // and load, and nothing in this class sets the flag back.
    if (GoToNextScenecheck) {
        GoToNextScenecheck = false;
        startRoutine("NextSceneTimeDelay", NextSceneTimeDelay());
    }
}

engine::Routine GameControllerScript::NextSceneTimeDelay() {
    auto& store = gameStore(*this);
    // Saved before the wait, so closing the app during the fade still resumes in the next world.
    store.setString("SceneName", NextSceneName);
    store.save();
    co_await engine::waitSeconds(3.0);
    // Reads the name back from the store instead of using NextSceneName, so a value written there
    // during the three seconds is the one loaded.
    runtime().loadScene(gameStore(*this).getString("SceneName", kFirstWorldScene));
}

void GameControllerScript::JoyStickDisableFunction() {
    if (JoyStickObject) JoyStickObject->setActive(false);
}

void GameControllerScript::OnBoardingActiveFunction(int Index, float duration) {
    if (onboardingscript) startRoutine(OnBoardingTimeDelay(Index, duration));
}

engine::Routine GameControllerScript::OnBoardingTimeDelay(int Index, float duration) {
    co_await engine::waitSeconds(duration);
    // Tested again because the pointer may have been cleared during the wait.
    if (onboardingscript) onboardingscript->OnBoardingArrowActive(Index);
}

void GameControllerScript::OnBoardingDeActiveFunction(int Index) {
    if (onboardingscript) onboardingscript->OnBoardingArrowDisable(Index);
}

// This is the event in DelegateScript; the field of the same name in this class is the button's
// scene object.
void GameControllerScript::UpgradeWeaponFunction() { DelegateScript::WeaponUpgradeButton.raise(WeaponID); }

// The first call after a reset also starts the growth. With the defaults the amount is 1 at first,
// 2 after 2 seconds, 3 after 4, and reaches 20 after 38.
int GameControllerScript::CoinsExcelerateFunction() {
    const int amount = tempExcelerateValue;
    if (check) {
        check = false;
        startRoutine("CoinsExcelerateTimeDelay", CoinsExcelerateTimeDelay());
    }
    return amount;
}

// Growth follows time, not the number of calls. At the end value the routine finishes while check
// stays false, so the amount holds there until a reset. A start at or above the end never grows.
engine::Routine GameControllerScript::CoinsExcelerateTimeDelay() {
    while (tempExcelerateValue < CoinExcelerateEnd) {
        co_await engine::waitSeconds(AdditionDelay);
        tempExcelerateValue += 1;
    }
}

// The routine is stopped by the name it was started with, so the two strings must match. If it
// kept running, it would go on raising the value, and the next payment would start a second one
// beside it.
void GameControllerScript::CoinsExcelerateResetFunction() {
    stopRoutine("CoinsExcelerateTimeDelay");
    check = true;
    tempExcelerateValue = CoinExcelerateStart;
}

GameControllerScript::Seen GameControllerScript::seen() const {
    Seen s;
    s.world = WordID;
    s.player = Player;
    engine::Button* b = WeaponUpgradeButton && WeaponUpgradeButton->activeInHierarchy()
                            ? WeaponUpgradeButton->getComponent<engine::Button>()
                            : nullptr;
    // A button that is disabled or not interactable is reported as null, just like a hidden one,
    // so the caller needs a single test.
    s.upgradeButton = b && b->interactable && b->enabled() ? b : nullptr;
    return s;
}

}  // namespace game
