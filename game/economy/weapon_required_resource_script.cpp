/*
 * Fills one price row: icon and amount are written independently, so a row with only one of them
 * wired still shows that part, and the caller's colour goes to the amount alone.
 */
#include "game/economy/weapon_required_resource_script.h"

#include "engine/ui/icon_image.h"
#include "engine/ui/text_label.h"

namespace game {

void WeaponRequiredResourceScript::describe(engine::FieldList<WeaponRequiredResourceScript>& f) {
    f.field("ResourceIcon", &WeaponRequiredResourceScript::ResourceIcon);
    f.field("ResourceAmount", &WeaponRequiredResourceScript::ResourceAmount);
}

void WeaponRequiredResourceScript::DataSet(const std::string& icon, int Amount, const glm::vec4& colour) {
    if (ResourceIcon) ResourceIcon->picture = icon;
    if (ResourceAmount) {
        ResourceAmount->text = std::to_string(Amount);
        ResourceAmount->color = colour;
    }
}

}  // namespace game
