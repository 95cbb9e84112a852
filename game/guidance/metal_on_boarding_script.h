/*
 * Declares the guide that shows arrows toward a building or a metal target when the static
 * arrowset event is raised. The event belongs to the class, so a sender needs no pointer to the
 * guide.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// Guides the player from a metal deposit too hard for the weapon to the upgrade station and back.
class MetalOnBoardingScript : public engine::Component {
public:
    using ArrowSet = engine::Event<void(int value, bool check)>;
    using PlayerArrowD = engine::Event<void()>;
    static inline ArrowSet arrowset;
    static inline PlayerArrowD playerarrowd;

    engine::SceneObject* PlayerArrow = nullptr;
    // Handed to the arrows as it is: a null target makes them hold their last rotation.
    engine::SceneObject* BuildingTarget = nullptr;
    engine::SceneObject* BuildingArrow = nullptr;
    engine::SceneObject* MetalTarget = nullptr;
    engine::SceneObject* MetalArrow = nullptr;

    static void describe(engine::FieldList<MetalOnBoardingScript>& f) {
        f.field("PlayerArrow", &MetalOnBoardingScript::PlayerArrow);
        f.field("BuildingTarget", &MetalOnBoardingScript::BuildingTarget);
        f.field("BuildingArrow", &MetalOnBoardingScript::BuildingArrow);
        f.field("MetalTarget", &MetalOnBoardingScript::MetalTarget);
        f.field("MetalArrow", &MetalOnBoardingScript::MetalArrow);
    }

    // Aiming goes through Arrow_Look_At_Target::TargetSet, so it reaches all subscribed arrows,
    // not just PlayerArrow.
    void ArrowSetFunction(int value, bool check);

protected:
    void onEnable() override;

private:
    engine::Subscriptions handlers_{this};
};

}  // namespace game
