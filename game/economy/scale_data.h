/*
 * Holds the scales and duration that a regrowing harvestable passes to the scaleup event.
 */
#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/fields.h"

#include <glm/vec3.hpp>

namespace game {

// Numbers of one pop-in animation.
class ScaleData : public engine::DataAsset {
public:
    // By default the y axis stretches by 30 percent, x and z by 10.
    glm::vec3 ScaleUp{1.1f, 1.3f, 1.1f};
    glm::vec3 DefaultScale{1.0f, 1.0f, 1.0f};
    float ScaleDuration = 0.15f;

    static void describe(engine::FieldList<ScaleData>& f) {
        f.field("ScaleUp", &ScaleData::ScaleUp);
        f.field("DefaultScale", &ScaleData::DefaultScale);
        f.field("ScaleDuration", &ScaleData::ScaleDuration);
    }
};

}  // namespace game
