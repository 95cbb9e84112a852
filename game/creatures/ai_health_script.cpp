/*
 * Takes a creature's hits and runs its death and return. A hit enters through GetHit, passes the
 * weapon test in HealthCalculateFunction and lowers tempHealth, while Health stays the full value.
 * The hit that empties it drops the food, halts the movement script and starts
 * RegenerateTimeDelay, which undoes the death after a wait. The movement script's StopCheck is
 * shared state: set here at death, cleared here on return.
 */
#include "game/creatures/ai_health_script.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/icon_image.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/creatures/ai_movement_script.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"

namespace game {

void AIHealthScript::describe(engine::FieldList<AIHealthScript>& f) {
    f.field("aimovementscript", &AIHealthScript::aimovementscript);
    f.field("ResourceID", &AIHealthScript::ResourceID);
    f.field("WeaponID", &AIHealthScript::WeaponID);
    f.field("Health", &AIHealthScript::Health);
    f.field("HealthBarObject", &AIHealthScript::HealthBarObject);
    f.field("HealthBarFiller", &AIHealthScript::HealthBarFiller);
    f.field("HealthDetect", &AIHealthScript::HealthDetect);
    f.field("MeetAdd", &AIHealthScript::MeetAdd);
    f.field("WeaponLevelRequired", &AIHealthScript::WeaponLevelRequired);
    f.field("tempHealth", &AIHealthScript::tempHealth);
    f.field("RegenerateT_Delay", &AIHealthScript::RegenerateT_Delay);
    f.field("RegenerateCheck", &AIHealthScript::RegenerateCheck);
    f.field("InnerBody", &AIHealthScript::InnerBody);
    f.field("Particle", &AIHealthScript::Particle);
    f.field("MeatSpawnObject", &AIHealthScript::MeatSpawnObject);
    f.field("enemyresourcepath", &AIHealthScript::enemyresourcepath);
    f.field("TempResourceID", &AIHealthScript::TempResourceID);
    f.field("JustOneTimeRun", &AIHealthScript::JustOneTimeRun);
    f.field("TempWeaponLevel", &AIHealthScript::TempWeaponLevel);
}

// GetWeaponLevel only stores a level for GetHit to use, so it has to arrive before the hit it is
// meant for.
bool AIHealthScript::onMessage(std::string_view message, int value) {
    if (message == "GetWeaponLevel") { GetWeaponLevel(value); return true; }
    if (message == "GetHit") { GetHit(value); return true; }
    if (message == "SetID") { SetID(value); return true; }
    return false;
}

// The starting position is kept for two uses: the return after death, and the movement script's
// walk home. Whatever tempHealth the scene data held is replaced by full health.
void AIHealthScript::onStart() {
    if (!aimovementscript) aimovementscript = object().getComponent<AIMovementScript>();
    _startPos = object().position();
    tempHealth = Health;
}

// A stored level above 0 wins over the one sent with the hit, and stays in force for later hits:
// with TempWeaponLevel 3, GetHit(1) counts as level 3.
void AIHealthScript::GetHit(int WeaponLevel) { HealthCalculateFunction(TempWeaponLevel > 0 ? TempWeaponLevel : WeaponLevel); }

void AIHealthScript::setFill(float fill) {
    if (HealthBarFiller) HealthBarFiller->fillAmount = fill;
}

void AIHealthScript::setController(bool enabled) {
    if (aimovementscript && aimovementscript->CC) aimovementscript->CC->setEnabled(enabled);
}

// Switching off first makes an object that is already active go through activation again.
void AIHealthScript::restartParticle() {
    if (!Particle) return;
    Particle->setActive(false);
    Particle->setActive(true);
}

void AIHealthScript::HealthCalculateFunction(int level) {
    // A dead creature waiting to come back must not die (and drop its food) again.
    if (tempHealth <= 0) return;
    // Too weak a weapon only raises the notice: no sound, no flinch, no loss of health.
    if (level < WeaponLevelRequired) {
        ResourcesDataScript::WeaponRequiredTextSpawn.raise(ResourceID, &object());
        return;
    }
    engine::AudioSource* source = DelegateScript::resourceshitaudiosource.raise();
    source = ResourcesDataScript::ResourceHitAudioSource.raise(ResourceID, source);
    if (source) source->play();
    if (aimovementscript) aimovementscript->GetDamageAnimationFunction();

    // A weapon at exactly the required level counts as 1, a better one as its own level. With
    // WeaponLevelRequired 2 and HealthDetect 1, level 2 takes 1 health and level 3 takes 3.
    const int f = level == WeaponLevelRequired ? 1 : level;
    tempHealth -= HealthDetect * f;
    // A last blow can overshoot: 2 health left of 10, less 3, gives a fill of -0.1, which the
    // death steps below set to 0. The check on Health avoids a division by zero.
    setFill(Health > 0 ? static_cast<float>(tempHealth) / static_cast<float>(Health) : 0.0f);
    if (tempHealth > 0) return;

    dropFood();
    // The onboarding moves from step 1 to step 2 at this creature's first death only; the flag is
    // used up even when there is no controller.
    if (JustOneTimeRun) {
        JustOneTimeRun = false;
        if (auto* controller = GameControllerScript::Instance) {
            controller->OnBoardingDeActiveFunction(1);
            controller->OnBoardingActiveFunction(2, 0.0f);
        }
    }
    setFill(0.0f);
    // Both are needed: the strike routine runs on its own timer and would go on striking, while
    // StopCheck keeps the physics step from chasing or starting a new strike.
    if (aimovementscript) {
        aimovementscript->StopAttackFunction();
        aimovementscript->StopCheck = true;
    }
    setController(false);
    if (InnerBody) InnerBody->setActive(false);
    restartParticle();
    stopRoutine("RegenerateTimeDelay");
    startRoutine("RegenerateTimeDelay", RegenerateTimeDelay());
}

void AIHealthScript::dropFood() {
    // The meat counts at once, like a harvest; the flying drop is the food to eat.
    if (MeetAdd > 0) {
        ResourcesDataScript::SpawnAmount.raise(ResourceID, MeetAdd, &object());
        ResourcesCurrencyScript::addcurrency.raise(ResourceID, MeetAdd);
    }
    // Paths without points are a content fault (the validator names them); the drop takes a good one.
    auto& usable = usablePaths_;
    // The list holds pointers into enemyresourcepath, so it is rebuilt for each drop and is good
    // only while that vector stays unchanged.
    usable.clear();
    for (const auto& p : enemyresourcepath)
        if (!p.EnemyResourceMovePath.empty() && p.EnemyResourceMovePath.front()) usable.push_back(&p.EnemyResourceMovePath);
    if (usable.size() != enemyresourcepath.size() || usable.empty())
        warnOnce("path", object().name + ": AIHealthScript has no drop path, or one without points");
    if (usable.empty()) return;
    const auto& path = *usable[static_cast<std::size_t>(runtime().random.range(0, static_cast<int>(usable.size())))];
    PoolingScript::ConvertResourceSpawnFunction.raise(ResourceID, path.front(), path, nullptr);
}

// The part before the wait belongs to the death itself; the part after it brings the creature
// back, RegenerateT_Delay seconds later.
engine::Routine AIHealthScript::RegenerateTimeDelay() {
    if (HealthBarObject) HealthBarObject->setActive(false);
    setController(false);
    DelegateScript::resourceremovefunction.raise(TempResourceID);
    co_await engine::waitSeconds(RegenerateT_Delay);
    // Without regeneration the creature stays hidden with tempHealth at 0 or below, so
    // HealthCalculateFunction ignores further hits.
    if (!RegenerateCheck) co_return;
    tempHealth = Health;
    setFill(1.0f);
    if (HealthBarObject) HealthBarObject->setActive(true);
    // It is put back home before its controller and movement are switched on, so its next step
    // starts from there.
    object().setPosition(_startPos);
    setController(true);
    if (aimovementscript) aimovementscript->StopCheck = false;
    if (InnerBody) InnerBody->setActive(true);
    restartParticle();
}

}  // namespace game
