#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/fields.h"

#include <algorithm>

namespace game {

// The numbers of one position shake (not the device vibration).
class VibrationData : public engine::DataAsset {
public:
    float _time = 0.06f;
    float _distance = 0.075f;
    float _delayBetweenShakes = 0.0f;

    static void describe(engine::FieldList<VibrationData>& f) {
        f.field("_time", &VibrationData::_time);
        f.field("_distance", &VibrationData::_distance);
        f.field("_delayBetweenShakes", &VibrationData::_delayBetweenShakes);
    }

    // The pause between two offsets, never longer than the whole shake.
    float delayBetweenShakes() const { return std::min(_delayBetweenShakes, _time); }
};

}  // namespace game
