#pragma once

#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "game/presentation/shake_object_script.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace game {

class ResourcesHealthData;
class ScaleData;

// A harvestable (tree, rock, metal deposit, fruit tree): takes the player's hits, counts what
// they yield, wears its stages down, and grows back or stays gone for good.
class ResourcesHealthScript : public ShakeObjectScript {
public:
    ResourcesHealthData* resourcehealthdata = nullptr;
    std::vector<engine::SceneObject*> BodyParts;  // stages from whole to nearly used up
    bool AppleTreeRequired = false;
    std::vector<engine::SceneObject*> AppleObject;
    std::vector<engine::SceneObject*> AppleTreePosition;
    std::vector<int> TempIndexSave;
    int tempHealth = 0;
    engine::SceneObject* InnerBody = nullptr;
    engine::BoxCollider* boxcollider = nullptr;
    ScaleData* scaledata = nullptr;
    int TempResourceID = 0;  // place in the player's reach list
    std::string ObjectDataStoreString = "Object Data Store Regenerate or not";
    engine::SceneObject* AICharacter = nullptr;  // unlocked when this is used up for good
    bool ResourcesNotCutCheck = false;           // locked until UnLockResource
    bool OnboardingCheck = false;
    bool CaveAreaCheck = false;
    bool AmountCheck = false;
    int bodycounter = 0;
    bool JustOneTimeRun = true;
    int TempWeaponLevel = 0;
    int calculatevalue = 0;
    int PerBodyCounter = 0;
    int valueCountBodyPart = 0;
    int HitCountForRegenerate = 0;
    bool OneTimeRun = true;

    static void describe(engine::FieldList<ResourcesHealthScript>& f);

    void GetWeaponLevel(int weaponLevel) { TempWeaponLevel = weaponLevel; }
    void GetHit(int WeaponLevel);
    void SetID(int ID) { TempResourceID = ID; }
    void UnLockResource();
    void CalculateHealthValue(int WeaponLevel, bool requiredWeaponCheck);
    void AppleRandomPositionSet();
    void RegenerateFunction();

    // The used-up key: world number plus resource ID (a sum), then ObjectDataStoreString.
    std::string usedUpKey() const;

    bool onMessage(std::string_view message, int value) override;


    // What a player sees of it: standing to be cut, what it yields and what weapon and level it
    // needs, what breaking it frees, and its health and stage, which fall as it is worked.
    struct Seen {
        bool standing = false;
        int resourceID = -1, weaponID = -1, weaponLevel = 0;
        const engine::SceneObject* holds = nullptr;
        int health = 0, stage = 0;
    };
    Seen seen() const;
protected:
    void onStart() override;

private:
    engine::Routine RegenerateTimeDelay();
    engine::Routine AutoRegenerateTimeDelay();
    // Whom the linked object frees: a restored save frees the first of a creature, a helper or a
    // harvestable on it; using this up frees a creature and also the first of the other two.
    enum class LinkUnlock { FirstFound, CreatureAndOther };
    void unlockLink(LinkUnlock how);
    // The steps of a hit, in the order of the rule.
    void showWeaponRequired(const ResourcesHealthData& D);
    void dropFruit(const ResourcesHealthData& D);
    void loseHealth(const ResourcesHealthData& D, int weaponLevel, bool requiredWeaponCheck);
    void countHitTowardsRegrowth(const ResourcesHealthData& D);
    void showStageForHealth();
    void playHitEffects(const ResourcesHealthData& D);
    void payOut(const ResourcesHealthData& D);
    void useUp();
    void regrow();
    void showStage(int index, bool shown);
    int worldNumber() const;
    int storedInt(const char* key) const;
};

}  // namespace game
