/*
 * Runs a timed routine that calls Tick(), which derives the resource, the place and the occasional
 * extras from one running round number. The effects are raised through static delegates of the
 * game scripts, so this component holds no reference to those systems. The sequence is therefore
 * the same on each run with the same fields.
 */
#include "app/dev_economy_demo.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace app {

void DevEconomyDemo::onEnable() {
    if (!Spot || ResourceIDs.empty()) {
        engine::log::warning(object().name + ": DevEconomyDemo needs a Spot and at least one resource ID");
        return;
    }
    startRoutine("TickTimeDelay", TickTimeDelay());
}

engine::Routine DevEconomyDemo::TickTimeDelay() {
    // The wait comes first, so nothing is raised on the enabling frame, and Interval is read anew
    // for each round.
    while (true) {
        co_await engine::waitSeconds(Interval);
        Tick();
    }
}

void DevEconomyDemo::Tick() {
    const int n = static_cast<int>(ResourceIDs.size());
    // Tested again because Tick() is public and the fields can change; an empty list would also
    // mean a modulo by zero.
    if (!Spot || n == 0) return;
    const int round = ticks_++;
    const int id = ResourceIDs[static_cast<std::size_t>(round % n)];

    // Spots fan out in front of the player (away from the camera), never twice in one place.
    const float angle = glm::radians(-55.0f + static_cast<float>((round * 47) % 110));
    // The angles run -55, -8, 39, -24 and so on; 47 and 110 share no factor, so 110 rounds pass
    // before one repeats. Angle 0 points along +z.
    const glm::vec3 centre = Around ? Around->position() : glm::vec3(0.0f);
    Spot->setPosition(centre + glm::vec3(std::sin(angle) * Radius, 0.0f, std::cos(angle) * Radius));

    game::ResourcesCurrencyScript::addcurrency.raise(id, Amount);
    game::PoolingScript::ParticleSpawnFunction.raise(id, Spot);
    game::PoolingScript::HitParticleSpawnFunction.raise(id, Spot);
    game::ResourcesDataScript::SpawnAmount.raise(id, Amount, Spot);
    if (engine::AudioSource* source = game::DelegateScript::resourceshitaudiosource.raise())
        if (engine::AudioSource* loaded = game::ResourcesDataScript::ResourceHitAudioSource.raise(id, source))
            loaded->play();

    // With 4 this fires on rounds 3, 7 and 11. The test for above 0 also guards the modulo.
    if (WeaponRequiredEvery > 0 && round % WeaponRequiredEvery == WeaponRequiredEvery - 1)
        game::ResourcesDataScript::WeaponRequiredTextSpawn.raise(id, Spot);

    engine::SceneObject* collect =
        game::GameControllerScript::Instance ? game::GameControllerScript::Instance->ParticleTargetPosition : nullptr;
    if (collect && SpendEvery > 0 && round % SpendEvery == SpendEvery - 1 &&
        game::ResourcesCurrencyScript::currencygreatercheck.raise(id, 1)) {
        game::ResourcesCurrencyScript::subcurrency.raise(id, 1);
        spendPath_.assign({collect, Spot});
        game::PoolingScript::CollectItemSpawnFunction.raise(id, collect, spendPath_);
    }
}

}  // namespace app
