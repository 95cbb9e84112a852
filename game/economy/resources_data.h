#pragma once

#include "engine/core/fields.h"
#include "game/economy/resource_data.h"

#include <string>

namespace game {

// One catalogue entry; its index in the catalogue is the resource ID.
struct ResourcesData {
    std::string ResourceName;  // a label for whoever fills the catalogue; the code never reads it
    ResourceData* resourceData = nullptr;

    static void describe(engine::FieldList<ResourcesData>& f) {
        f.field("ResourceName", &ResourcesData::ResourceName);
        f.field("resourceData", &ResourcesData::resourceData);
    }
};

}  // namespace game
