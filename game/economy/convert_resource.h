#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/fields.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// Templates and pools of the converted items of one resource and of their grab effect.
class ConvertResource : public engine::DataAsset {
public:
    engine::SceneObject* ConvertResourcesObject = nullptr;
    int TotalConveryResourcesSpawn = 50;
    engine::SceneObject* GrabbingItem = nullptr;
    int GrabbingParticleTotalSpawn = 20;

    // Run-time pools: shared by every world through the asset, and refilled when a world starts.
    std::vector<engine::SceneObject*> ConvertResourcesStoreObject;
    int ConvertResourcesIndexCount = 0;
    std::vector<engine::SceneObject*> GrabbingStoreObject;
    int GrabbingItemCounter = 0;

    static void describe(engine::FieldList<ConvertResource>& f) {
        f.field("ConvertResourcesObject", &ConvertResource::ConvertResourcesObject);
        f.field("TotalConveryResourcesSpawn", &ConvertResource::TotalConveryResourcesSpawn);
        f.field("GrabbingItem", &ConvertResource::GrabbingItem);
        f.field("GrabbingParticleTotalSpawn", &ConvertResource::GrabbingParticleTotalSpawn);
    }
};

}  // namespace game
