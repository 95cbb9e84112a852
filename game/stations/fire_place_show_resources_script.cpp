/*
 * Shows one exchange, what is spent and what is received, by filling two icons and two amount
 * labels from values the caller passes in.
 */
#include "game/stations/fire_place_show_resources_script.h"

#include "engine/ui/icon_image.h"
#include "engine/ui/text_label.h"

namespace game {

void FirePlaceShowResourcesScript::describe(engine::FieldList<FirePlaceShowResourcesScript>& f) {
    f.field("SpendIcon", &FirePlaceShowResourcesScript::SpendIcon);
    f.field("GetIcon", &FirePlaceShowResourcesScript::GetIcon);
    f.field("SpendAmountText", &FirePlaceShowResourcesScript::SpendAmountText);
    f.field("GetAmountText", &FirePlaceShowResourcesScript::GetAmountText);
}

// Each target is checked separately, so a panel lacking an icon or label still fills the rest.
// Amounts are written as plain decimals.
void FirePlaceShowResourcesScript::SetData(const std::string& spendicon, const std::string& geticon, int spendamount,
                                           int getamount) {
    if (SpendIcon) SpendIcon->picture = spendicon;
    if (GetIcon) GetIcon->picture = geticon;
    if (SpendAmountText) SpendAmountText->text = std::to_string(spendamount);
    if (GetAmountText) GetAmountText->text = std::to_string(getamount);
}

}  // namespace game
