#pragma once

#include "engine/core/fields.h"
#include "game/economy/pooling_data.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace game {

// One entry of the spawn pools' list: where a resource's copies live, and its pooling data.
struct TempSpawnEffectDataStore {
    std::string ResourceName;  // a label for whoever fills the list; the code never reads it
    engine::SceneObject* ResourceParent = nullptr;
    PoolingData* poolingdata = nullptr;

    static void describe(engine::FieldList<TempSpawnEffectDataStore>& f) {
        f.field("ResourceName", &TempSpawnEffectDataStore::ResourceName);
        f.field("ResourceParent", &TempSpawnEffectDataStore::ResourceParent);
        f.field("poolingdata", &TempSpawnEffectDataStore::poolingdata);
    }
};

}  // namespace game
