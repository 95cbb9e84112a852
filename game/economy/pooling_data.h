#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/fields.h"
#include "game/economy/convert_resource.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// Templates, pool sizes and the run-time pools of one resource's flights and hit effects.
class PoolingData : public engine::DataAsset {
public:
    engine::SceneObject* ParticleObject = nullptr;
    int TotalSpawn = 100;
    engine::SceneObject* CollectedItemObject = nullptr;
    int TotalCollectedItem = 500;
    engine::SceneObject* HitEffectParticle = nullptr;
    int TotalHitEffectParticle = 10;
    ConvertResource* convertResource = nullptr;

    // Run-time pools: shared by every world through the asset, and refilled when a world starts.
    std::vector<engine::SceneObject*> ParticleStoreObject;
    int IndexCount = 0;
    std::vector<engine::SceneObject*> CollectedItemStoreObject;
    int CollectItemIndexCount = 0;
    std::vector<engine::SceneObject*> HitEffectParticleStoreObject;
    int HitEffectParticleIndexCount = 0;

    static void describe(engine::FieldList<PoolingData>& f) {
        f.field("ParticleObject", &PoolingData::ParticleObject);
        f.field("TotalSpawn", &PoolingData::TotalSpawn);
        f.field("CollectedItemObject", &PoolingData::CollectedItemObject);
        f.field("TotalCollectedItem", &PoolingData::TotalCollectedItem);
        f.field("HitEffectParticle", &PoolingData::HitEffectParticle);
        f.field("TotalHitEffectParticle", &PoolingData::TotalHitEffectParticle);
        f.field("convertResource", &PoolingData::convertResource);
    }
};

}  // namespace game
