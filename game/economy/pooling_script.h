#pragma once

#include "engine/core/component.h"
#include "engine/core/subscriptions.h"
#include "engine/core/warn_once.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "game/economy/temp_spawn_effect_data_store.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class SpendAndGetFoodTriggerScript;

// Builds every short-lived object of a world when the world starts and hands the copies out
// in a fixed cycle through six class-wide events; nothing is created or destroyed in play.
class PoolingScript : public engine::Component {
public:
    using Points = std::vector<engine::SceneObject*>;
    using GrabParticleSpawn = engine::Event<void(int Index, engine::SceneObject* transform)>;
    using ParticleSpawn = engine::Event<void(int Index, engine::SceneObject* transform)>;
    using CollectItemSpawn = engine::Event<void(int Index, engine::SceneObject* transform, const Points& allpointsset)>;
    using ConvertResourceSpawn = engine::Event<void(int Index, engine::SceneObject* transform, const Points& allpointsset,
                                                    SpendAndGetFoodTriggerScript* spendandget)>;
    using HitParticleSpawn = engine::Event<void(int Index, engine::SceneObject* transform)>;
    using AppleSpawn = engine::Event<void(engine::SceneObject* transform)>;

    static inline GrabParticleSpawn GrabParticleSpawnFunction;
    static inline ParticleSpawn ParticleSpawnFunction;
    static inline CollectItemSpawn CollectItemSpawnFunction;
    static inline ConvertResourceSpawn ConvertResourceSpawnFunction;
    static inline HitParticleSpawn HitParticleSpawnFunction;
    static inline AppleSpawn AppleSpawnFunction;

    std::vector<TempSpawnEffectDataStore> tempspawneffectdatastore;
    engine::SceneObject* AppleObject = nullptr;
    int TotalAppleSpawn = 10;
    engine::SceneObject* AppleSpawnParent = nullptr;
    std::vector<engine::SceneObject*> AppleItemStoreObject;
    int AppleIndexCount = 0;

    static void describe(engine::FieldList<PoolingScript>& f) {
        f.field("tempspawneffectdatastore", &PoolingScript::tempspawneffectdatastore);
        f.field("AppleObject", &PoolingScript::AppleObject);
        f.field("TotalAppleSpawn", &PoolingScript::TotalAppleSpawn);
        f.field("AppleSpawnParent", &PoolingScript::AppleSpawnParent);
    }

    void ParticleSpawnF(int Index, engine::SceneObject* transform);
    void CollectItemSpawnF(int Index, engine::SceneObject* transform, const Points& allpointsset);
    void ConvertResourceSpawnF(int Index, engine::SceneObject* transform, const Points& allpointsset,
                               SpendAndGetFoodTriggerScript* spendandget);
    void GrabParticleSpawnF(int Index, engine::SceneObject* transform);
    void HitParticleSpawnF(int Index, engine::SceneObject* transform);
    void AppleSpawnF(engine::SceneObject* transform);

    static void SetResourcePosition(engine::SceneObject& Obj, const engine::SceneObject& Pos);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void subscribe();
    void buildPools();
    void fill(std::vector<engine::SceneObject*>& list, int& counter, engine::SceneObject* original, int count,
              engine::SceneObject* parent, const char* what);
    // The entry at the counter, with the counter moved on; null (after one warning) when the
    // request cannot be served: unknown resource, no such pool, an empty pool or no place.
    engine::SceneObject* take(std::vector<engine::SceneObject*>& list, int& counter, engine::SceneObject* transform,
                              const char* what, int Index);
    PoolingData* poolingOf(int Index, const char* what);

    // The lists this world filled, so that they can be emptied when the world goes: a shared
    // asset must not keep pointers to copies that die with their scene.
    struct Filled {
        std::vector<engine::SceneObject*>* list;
        int* counter;
        engine::SceneObject* first;
    };
    std::vector<Filled> filled_;
    engine::WarnOnce warnOnce;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
