#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "game/stations/required_data.h"

#include <string>
#include <vector>

namespace engine {
class ScreenRect;
class SceneObject;
}  // namespace engine

namespace game {

class GroundRequiredScript;
class GroundTriggerScript;
class ScaleData;

// A buyable plot. While the player stands in its buy volume a routine takes the requirements
// from the world's counts, faster the longer they stand; what is still owed is stored after
// every payment. Paid in full it stores its unlock, pops its building up and lets its
// successors become buyable once all their predecessors are unlocked.
class GroundBuildScript : public engine::Component {
public:
    int GroundID = 0;
    engine::SceneObject* StopCollider = nullptr;
    engine::SceneObject* GroundObject = nullptr;
    ScaleData* scaledata = nullptr;
    engine::SceneObject* GhostObject = nullptr;
    engine::SceneObject* BuyTrigger = nullptr;
    engine::ScreenRect* RequiredDataParent = nullptr;
    std::vector<RequiredData> requireddata;
    std::vector<engine::SceneObject*> NextGroundObjects;
    std::string GroundUnlockStringSave;
    GroundTriggerScript* groundtriggerscript = nullptr;
    int TotalTickRequiredToUnlock = 1;
    int TickCount = 0;
    std::vector<GroundRequiredScript*> tempgroundrequiredscript;
    std::vector<std::string> TempResourceSaveString;
    bool FirstTimeRun = true;
    bool JustOneTimeRun = true;
    bool OnboardingCheck = false;
    bool CheckforDisable = false;
    bool CheckforEnable = false;
    int startcheck = 1;
    bool EnterInFirstTime = true;

    static void describe(engine::FieldList<GroundBuildScript>& f);

    void SpendCurnecy();
    void StopSpendCurrency();
    bool ResourceLeft();
    void SpendCurrency(int Index, int value);
    void UpdateText();
    void StatusCheck();
    void LockedGroundFunction();
    void UnLockGroundFunction();
    void GroundUnlockFunction();
    void NextActiveFunction();

    // The stored keys: the unlock flag, and what is still owed of requirement `i`.
    std::string unlockKey() const;
    std::string owedKey(int i) const;
    bool unlocked() const;
    int owed(int i) const;
    // Whether the payment routine runs: from an entry until the player leaves, runs out or pays up.
    bool paying() const;

protected:
    void onStart() override;

private:
    engine::Routine SpendCurrencyTimeDelay();
    engine::Routine GroundObjectScaleUpTimeDelay(engine::SceneObject* obj, float duration);
    std::string keyPrefix() const;
    bool allPaid() const;
    int requirementCount() const;
    void showGhost(bool shown);

    engine::RoutineHandle payment_;
};

}  // namespace game
