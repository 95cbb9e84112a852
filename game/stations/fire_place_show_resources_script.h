#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <string>

namespace engine {
class IconImage;
class TextLabel;
}  // namespace engine

namespace game {

// The display of one conversion over a station: what goes in and what comes out.
class FirePlaceShowResourcesScript : public engine::Component {
public:
    engine::IconImage* SpendIcon = nullptr;
    engine::IconImage* GetIcon = nullptr;
    engine::TextLabel* SpendAmountText = nullptr;
    engine::TextLabel* GetAmountText = nullptr;

    static void describe(engine::FieldList<FirePlaceShowResourcesScript>& f);

    void SetData(const std::string& spendicon, const std::string& geticon, int spendamount, int getamount);
};

}  // namespace game
