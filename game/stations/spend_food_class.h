#pragma once

#include "engine/core/fields.h"

#include <string>

namespace game {

// One conversion of a station: what it takes per item, what it shows, and the key suffix of
// its items lying at the station.
struct SpendFoodClass {
    std::string ResourceName;  // editor label only
    int ResourceID = 0;
    std::string GetResourceIcon;
    int SpendResource = 1;
    int GetResource = 1;  // shown as the yield; one item is made per payment
    std::string GetResourcesStoreSave;

    static void describe(engine::FieldList<SpendFoodClass>& f) {
        f.field("ResourceName", &SpendFoodClass::ResourceName);
        f.field("ResourceID", &SpendFoodClass::ResourceID);
        f.field("GetResourceIcon", &SpendFoodClass::GetResourceIcon);
        f.field("SpendResource", &SpendFoodClass::SpendResource);
        f.field("GetResource", &SpendFoodClass::GetResource);
        f.field("GetResourcesStoreSave", &SpendFoodClass::GetResourcesStoreSave);
    }
};

}  // namespace game
