#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {
class IconImage;
class TextLabel;
}  // namespace engine

namespace game {

// One row of a price: the resource's icon and the amount, coloured by whether it is held.
class WeaponRequiredResourceScript : public engine::Component {
public:
    engine::IconImage* ResourceIcon = nullptr;
    engine::TextLabel* ResourceAmount = nullptr;

    static void describe(engine::FieldList<WeaponRequiredResourceScript>& f);

    void DataSet(const std::string& icon, int Amount, const glm::vec4& colour);
};

}  // namespace game
