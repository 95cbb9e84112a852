#pragma once

#include "engine/core/fields.h"

#include <string>

namespace game {

// One requirement of a plot: a resource and the amount to be paid, with the texts of its key.
struct RequiredData {
    int ResourceID = 0;
    std::string ResourceName;
    int RequiredAmount = 0;
    std::string AmountStoreString;

    static void describe(engine::FieldList<RequiredData>& f) {
        f.field("ResourceID", &RequiredData::ResourceID);
        f.field("ResourceName", &RequiredData::ResourceName);
        f.field("RequiredAmount", &RequiredData::RequiredAmount);
        f.field("AmountStoreString", &RequiredData::AmountStoreString);
    }
};

}  // namespace game
