/*
 * Holds the numbers ResourcesHealthScript reads on start, on hits and on regrowth; nothing here
 * changes them during play.
 */
#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/fields.h"

namespace game {

// Set-up of one kind of harvestable: what it yields, how tough it is, what breaks it, regrowth.
class ResourcesHealthData : public engine::DataAsset {
public:
    int ResourceID = 0;
    int Health = 1;
    // Yield of one hit before any weapon bonus; on a fruit tree it is also the health that hit
    // takes.
    int HealthDetect = 1;
    int WeaponRequiredID = 0;
    int WeaponLevelRequired = 1;
    // When false, a used-up harvestable is saved as gone and stays hidden on later starts.
    bool RegenerationCheck = true;
    float RegenerateT_Delay = 15.0f;
    int AfterHitRegenerate = 2;

    static void describe(engine::FieldList<ResourcesHealthData>& f) {
        f.field("ResourceID", &ResourcesHealthData::ResourceID);
        f.field("Health", &ResourcesHealthData::Health);
        f.field("HealthDetect", &ResourcesHealthData::HealthDetect);
        f.field("WeaponRequiredID", &ResourcesHealthData::WeaponRequiredID);
        f.field("WeaponLevelRequired", &ResourcesHealthData::WeaponLevelRequired);
        f.field("RegenerationCheck", &ResourcesHealthData::RegenerationCheck);
        f.field("RegenerateT_Delay", &ResourcesHealthData::RegenerateT_Delay);
        f.field("AfterHitRegenerate", &ResourcesHealthData::AfterHitRegenerate);
    }
};

}  // namespace game
