#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace app {

// Developer aid: plays the economy without harvesting. Every `Interval` seconds it picks the
// next resource, moves `Spot` to a place near `Around` and there raises what a hit raises: the
// stored count, a drop flight, a hit effect, a hit sound and an amount pop-up. Now and then it
// also shows a weapon-required text and spends one unit with a spent-item flight to `Spot`.
class DevEconomyDemo : public engine::Component {
public:
    engine::SceneObject* Around = nullptr;
    engine::SceneObject* Spot = nullptr;
    float Interval = 1.0f;
    int Amount = 3;
    float Radius = 2.8f;
    std::vector<int> ResourceIDs{0, 1, 2, 3, 4, 5};
    int WeaponRequiredEvery = 4;  // 0: never
    int SpendEvery = 3;           // 0: never

    static void describe(engine::FieldList<DevEconomyDemo>& f) {
        f.field("Around", &DevEconomyDemo::Around);
        f.field("Spot", &DevEconomyDemo::Spot);
        f.field("Interval", &DevEconomyDemo::Interval);
        f.field("Amount", &DevEconomyDemo::Amount);
        f.field("Radius", &DevEconomyDemo::Radius);
        f.field("ResourceIDs", &DevEconomyDemo::ResourceIDs);
        f.field("WeaponRequiredEvery", &DevEconomyDemo::WeaponRequiredEvery);
        f.field("SpendEvery", &DevEconomyDemo::SpendEvery);
    }

    // One round of the demo; the routine calls it once per interval.
    void Tick();
    int ticks() const { return ticks_; }

protected:
    void onEnable() override;

private:
    engine::Routine TickTimeDelay();

    int ticks_ = 0;
    std::vector<engine::SceneObject*> spendPath_;
};

}  // namespace app
