/*
 * Switches the guide arrows when the arrowset event is raised: value picks the building (0) or
 * metal (1) guide and check turns it on or off. Turning one on also raises the shared TargetSet
 * event, so every subscribed arrow takes that target; other values do nothing.
 */
#include "game/guidance/metal_on_boarding_script.h"

#include "engine/core/scene_object.h"
#include "game/guidance/arrow_look_at_target.h"

namespace game {

namespace {
// An arrow may be left unset; its switch is then skipped and the rest still run.
void setActive(engine::SceneObject* o, bool active) {
    if (o) o->setActive(active);
}
}  // namespace

void MetalOnBoardingScript::onEnable() { handlers_.add<&MetalOnBoardingScript::ArrowSetFunction>(arrowset); }

void MetalOnBoardingScript::ArrowSetFunction(int value, bool check) {
    // The arrows are switched on first, so the player arrow has subscribed before it is aimed.
    if (value == 0 && check) {
        setActive(BuildingArrow, true);
        setActive(PlayerArrow, true);
        Arrow_Look_At_Target::TargetSet.raise(BuildingTarget);
    } else if (value == 0) {
        setActive(BuildingArrow, false);
    } else if (value == 1 && check) {
        setActive(MetalArrow, true);
        setActive(PlayerArrow, true);
        Arrow_Look_At_Target::TargetSet.raise(MetalTarget);
    } else if (value == 1) {
        setActive(MetalArrow, false);
        setActive(PlayerArrow, false);
    }
}

}  // namespace game
