#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/core/subscriptions.h"
#include "game/economy/particle_move_points_lists.h"
#include "game/stations/spend_food_class.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
class ScreenRect;
class SceneObject;
}  // namespace engine

namespace game {

class HelperAIHealthScript;
class HelperAIMovementScript;

// A converter station (tag "FoodSpend"). While the player stands in its volume it takes
// resources and, half a second later, a produced item settles in one of its slots; the items
// lying there are stored. It is also a safe zone, the player's checkpoint, and where helpers
// sit and eat.
class SpendAndGetFoodTriggerScript : public engine::Component {
public:
    int FireAreaID = 0;
    engine::SceneObject* UIDataObject = nullptr;
    engine::ScreenRect* SpawnParent = nullptr;
    std::vector<SpendFoodClass> spendfoodclass;
    std::vector<ParticleMovePointsLists> ParticleMovePointsList;
    std::vector<ParticleMovePointsLists> GetFoodPoints;  // the slots
    float DistanceWithPlayer = 5.0f;
    engine::SceneObject* PlayerSpawnPosition = nullptr;
    std::vector<HelperAIMovementScript*> helperaimovementscript;
    std::vector<engine::SceneObject*> AISittingPosition;
    float PositionSetDelay = 3.0f;
    engine::SceneObject* playerObject = nullptr;
    std::string SaveString;
    std::vector<HelperAIHealthScript*> helperaihealthscript;
    int Counter = 0;
    // Produced items present at the station, in slot order.
    std::vector<engine::SceneObject*> TempObjectStore;
    int AllHealCount = 0;
    bool JustOneTimeRun = true;

    static void describe(engine::FieldList<SpendAndGetFoodTriggerScript>& f);

    void UseAmountStart();
    void UseAmountStop();
    void DetectResources(int index, bool check, int fireID);
    void ResetAllResources();
    void FixedUpdateFunction();
    void PlayerSpawnFunction(engine::SceneObject* player);
    void StartTimeDelay();
    void StopTimeDelay();

    // The key of conversion `i`'s items lying here, and their stored number.
    std::string storedKey(int i) const;
    int stored(int i) const;

    // Helper feeding and seats.
    void HelperHealCoroutineStart();
    void HelperHealCoroutineEnd();
    void SittingTimeDelayStart();
    void SittingTimeDelayEnd();
    void HelperAISittingFunction();
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;


    // What a player sees of the station: shown, and whether what it holds (held(resourceID) gives
    // its count) pays for one of the dishes.
    bool shown() const;
    template <class Held>
    bool canCook(Held&& held) const {
        for (const auto& dish : spendfoodclass)
            if (held(dish.ResourceID) >= std::max(1, dish.SpendResource)) return true;
        return false;
    }
protected:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    engine::Routine UseAmountStartTimeDelay();
    engine::Routine ItemSpawnTimeDelay(int i);
    engine::Routine TimeDelay();
    engine::Routine HelperAISittingTimeDelay();
    engine::Routine HelperHealTimeDelay();
    int slots() const { return static_cast<int>(GetFoodPoints.size()); }
    void spawnItem(int i, int slot);
    void addStored(int i, int by);
    const std::string& checkpointKey();

    engine::Subscriptions handlers_{this};
    // The checkpoint's key, made once: the station writes it every physics step the player is near.
    std::string checkpointKey_;
};

}  // namespace game
