#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/warn_once.h"
#include "game/creatures/enemy_resource_path.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class IconImage;
class SceneObject;
}  // namespace engine

namespace game {

class AIMovementScript;

// A wild creature's health: takes the player's hits by weapon level, drops its food along one of
// its paths when it dies and comes back home after a delay (or stays gone).
class AIHealthScript : public engine::Component {
public:
    AIMovementScript* aimovementscript = nullptr;
    int ResourceID = 0;
    int WeaponID = 3;  // not read
    int Health = 1;
    engine::SceneObject* HealthBarObject = nullptr;
    engine::IconImage* HealthBarFiller = nullptr;
    int HealthDetect = 1;
    int MeetAdd = 4;  // meat added to the stored count when the creature dies
    int WeaponLevelRequired = 1;
    int tempHealth = 0;
    float RegenerateT_Delay = 0.0f;
    bool RegenerateCheck = true;
    engine::SceneObject* InnerBody = nullptr;
    engine::SceneObject* Particle = nullptr;
    engine::SceneObject* MeatSpawnObject = nullptr;  // not read
    std::vector<EnemyResourcePath> enemyresourcepath;
    int TempResourceID = 0;
    glm::vec3 _startPos{0.0f};
    bool JustOneTimeRun = true;
    int TempWeaponLevel = 0;

    static void describe(engine::FieldList<AIHealthScript>& f);

    void GetWeaponLevel(int weaponLevel) { TempWeaponLevel = weaponLevel; }
    void GetHit(int WeaponLevel);
    void SetID(int ID) { TempResourceID = ID; }
    void HealthCalculateFunction(int level);

    bool onMessage(std::string_view message, int value) override;

protected:
    void onStart() override;

private:
    engine::Routine RegenerateTimeDelay();
    void dropFood();
    void setFill(float fill);
    void restartParticle();
    void setController(bool enabled);

    engine::WarnOnce warnOnce;
    std::vector<const std::vector<engine::SceneObject*>*> usablePaths_;  // room kept between drops
};

}  // namespace game
