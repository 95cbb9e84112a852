#pragma once

#include "engine/core/fields.h"

#include <string>

namespace game {

// One resource of an upgrade step's price.
struct WeaponUpgradeResources {
    std::string ResourceName;  // a label for editing; the game reads ResourceID
    int ResourceID = 0;
    int AmountRequired = 0;

    static void describe(engine::FieldList<WeaponUpgradeResources>& f) {
        f.field("ResourceName", &WeaponUpgradeResources::ResourceName);
        f.field("ResourceID", &WeaponUpgradeResources::ResourceID);
        f.field("AmountRequired", &WeaponUpgradeResources::AmountRequired);
    }
};

}  // namespace game
