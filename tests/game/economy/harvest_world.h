/*
 * Gives economy and creature tests a world with a game controller, a key-value store in a
 * temporary folder and a component that records events. A test calls base() inside its world load,
 * adds harvestables or other objects, and then sends hits or runs frames. What the scripts raise
 * through the static events ends up in the listener's lists, which the test compares with what it
 * expects.
 */
#pragma once

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/subscriptions.h"
#include "engine/physics/box_collider.h"
#include "engine/store/key_value_store.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/resources_health_data.h"
#include "game/economy/resources_health_script.h"
#include "game/economy/scale_data.h"
#include "game/guidance/metal_on_boarding_script.h"
#include "game/presentation/vibration_data.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace acre_test {

// Stands in for the servers a harvestable raises to and writes down what it was told.
class HarvestListener : public engine::Component {
public:
    // The lists grow in the order the events arrive and are not emptied between steps; a test that
    // counts from a certain moment clears them itself.
    std::vector<std::pair<int, int>> added;  // (resource ID, amount)
    std::vector<int> requiredTexts;          // resource IDs
    std::vector<std::pair<int, bool>> arrows;
    std::vector<int> removed;  // reach-list places
    std::vector<int> drops;    // resource IDs of drop flights
    std::vector<engine::SceneObject*> fruits;
    std::vector<engine::SceneObject*> pops;

    void onAdd(int id, int amount) { added.emplace_back(id, amount); }
    void onText(int id, engine::SceneObject*) { requiredTexts.push_back(id); }
    void onArrow(int value, bool check) { arrows.emplace_back(value, check); }
    void onRemove(int id) { removed.push_back(id); }
    void onDrop(int id, engine::SceneObject*) { drops.push_back(id); }
    void onFruit(engine::SceneObject* o) { fruits.push_back(o); }
    // Applies the end of the scale effect at once: the object becomes active and takes the `down`
    // scale, and the other arguments are ignored. An object popped with a `down` of 0 is therefore
    // active but has scale 0.
    void onPop(engine::SceneObject* o, float, glm::vec3, glm::vec3, glm::vec3 down, float) {
        pops.push_back(o);
        o->setActive(true);
        o->localScale = down;
    }
    // Drops the resource IDs and keeps the order: (3, 5) and (4, 2) give 5, 2.
    std::vector<int> amounts() const {
        std::vector<int> out;
        for (const auto& a : added) out.push_back(a.second);
        return out;
    }

protected:
    // Each handler's parameters have to match those of the event it is added to, so a change to an
    // event's signature has to be made here too.
    void onEnable() override {
        handlers_.add<&HarvestListener::onAdd>(game::ResourcesCurrencyScript::addcurrency);
        handlers_.add<&HarvestListener::onText>(game::ResourcesDataScript::WeaponRequiredTextSpawn);
        handlers_.add<&HarvestListener::onArrow>(game::MetalOnBoardingScript::arrowset);
        handlers_.add<&HarvestListener::onRemove>(game::DelegateScript::resourceremovefunction);
        handlers_.add<&HarvestListener::onDrop>(game::PoolingScript::ParticleSpawnFunction);
        handlers_.add<&HarvestListener::onFruit>(game::PoolingScript::AppleSpawnFunction);
        handlers_.add<&HarvestListener::onPop>(game::DelegateScript::scaleup);
    }

private:
    engine::Subscriptions handlers_{this};
};

// A harvestable as a world sets it up: tagged object with a box collider, an inner body holding
// the stages, and its data.
struct Harvestable {
    engine::SceneObject* object = nullptr;
    game::ResourcesHealthScript* health = nullptr;
    engine::BoxCollider* collider = nullptr;
    std::vector<engine::SceneObject*> stages;

    // The harvestable keeps the addresses of `data` and `scale`, so both must outlive its use.
    // Several harvestables may share them, and a test can set values such as the health in one
    // place for all.
    static Harvestable build(engine::Scene& s, const std::string& name, game::ResourcesHealthData& data,
                             game::ScaleData* scale, int stages, glm::vec3 position = {0, 0, 0}) {
        Harvestable h;
        h.object = &s.createObject(name);
        h.object->tag = "Resources";
        h.object->localPosition = position;
        h.collider = &h.object->addComponent<engine::BoxCollider>();
        h.collider->size = {1, 2, 1};
        // The box stands on the ground: y 0 to 2, and 0.5 to each side in x and z.
        h.collider->center = {0, 1, 0};
        auto& inner = s.createObject("Inner", h.object);
        for (int i = 0; i < stages; ++i) {
            auto& stage = s.createObject("Stage" + std::to_string(i), &inner);
            // Only stage 0 starts active, so shownStage() gives 0 for a new harvestable with at
            // least one stage.
            stage.setActive(i == 0);
            h.stages.push_back(&stage);
        }
        h.health = &h.object->addComponent<game::ResourcesHealthScript>();
        h.health->resourcehealthdata = &data;
        h.health->scaledata = scale;
        h.health->BodyParts = h.stages;
        h.health->InnerBody = &inner;
        h.health->boxcollider = h.collider;
        // Static, because the script keeps its address after build() returns. All harvestables
        // share this one object.
        static game::VibrationData shake;
        h.health->vibrationdata = &shake;
        return h;
    }

    // The index of the one stage shown, -1 for none, -2 for several.
    int shownStage() const { return onlyActiveIndex(stages); }
    // A swing's two messages, as the player's weapon sends them.
    void hit(int requiredWeaponLevel, int levelInHand = 1) const {
        // The required level goes first, then the hit with the level in hand. Tests read the
        // outcome straight after hit(), without running a frame.
        object->sendMessage("GetWeaponLevel", requiredWeaponLevel);
        object->sendMessage("GetHit", levelInHand);
    }
};

// A world with a controller, a real store and a listener.
struct HarvestWorld {
    // Members are destroyed in reverse order, so the folder, declared first, outlives the world
    // and the store whose file lies in it.
    TempFolder folder;
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
    // Owned by the runtime's services; this is only a pointer to it.
    engine::KeyValueStore* store = nullptr;
    HarvestListener* listener = nullptr;

    HarvestWorld() { store = &world->runtime.services().emplace<engine::KeyValueStore>(folder / "save.sqlite"); }

    // Call it once per scene, inside the load callback and before anything looks up the
    // GameManager.
    void base(engine::Scene& s, int worldNumber) {
        s.createObject("GameManager").addComponent<game::GameControllerScript>().WordID = worldNumber;
        listener = &s.createObject("Listener").addComponent<HarvestListener>();
    }
};

}  // namespace acre_test
