/*
 * Builds a scene for tests of helpers that eat at a food station and work at a cave wall, and
 * steps it through time. A test calls load() first. It writes the stored food count, builds the
 * whole scene in one callback and runs one frame. A raise of the food spawn event reaches a small
 * server component, which lays an item at its slot and adds it to the station's list. The test
 * then advances the clock and reads health, targets and the stored count through plain pointers
 * into the scene.
 */
#pragma once

#include "../economy/harvest_world.h"
#include "engine/animation/animator.h"
#include "engine/core/subscriptions.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/text_label.h"
#include "game/core/static_variable_script.h"
#include "game/core/update_script.h"
#include "game/creatures/helper_ai_health_script.h"
#include "game/creatures/helper_ai_movement_script.h"
#include "game/player/character_animation_script.h"
#include "game/stations/cave_script.h"
#include "game/stations/spend_and_get_food_trigger_script.h"

#include <string>
#include <vector>

namespace acre_test {

// Hands the station the items a world's pools would: the next free item, placed at its slot.
class FoodServer : public engine::Component {
public:
    // load() fills this after adding the component: four objects, all inactive until served.
    std::vector<engine::SceneObject*> items;
    // Index of the next unused item. It only rises, so an item that was eaten is not handed out
    // again before the next load().
    std::size_t next = 0;
    // One call hands over one item, whatever the first two arguments are. The path needs at least
    // one point, because its last point is where the item is laid.
    void serve(int, engine::SceneObject*, const std::vector<engine::SceneObject*>& path,
               game::SpendAndGetFoodTriggerScript* station) {
        // With four items per load, a fifth call does nothing, and the station's list stays as it
        // was.
        if (next >= items.size() || !station) return;
        engine::SceneObject* item = items[next++];
        item->setPosition(path.back()->position());
        item->setActive(true);
        station->TempObjectStore.push_back(item);
    }

protected:
    // Tests may raise the event through the game or call serve() directly; both take from the same
    // row of items.
    void onEnable() override { handlers_.add<&FoodServer::serve>(game::PoolingScript::ConvertResourceSpawnFunction); }

private:
    engine::Subscriptions handlers_{this};
};

// Plain pointers to one helper's objects and components. Copying a Helper copies the pointers, not
// the helper, so the copies in a vector all refer to the same scene objects.
struct Helper {
    engine::SceneObject* object = nullptr;
    engine::Animator* anim = nullptr;
    engine::CharacterController* cc = nullptr;
    game::HelperAIMovementScript* move = nullptr;
    game::HelperAIHealthScript* health = nullptr;
    engine::SceneObject* bar = nullptr;
    engine::IconImage* fill = nullptr;
    engine::SceneObject* tool = nullptr;

    // A helper as the worlds set it up, with the game's own animator file.
    static Helper build(engine::Scene& s, const std::string& name, glm::vec3 at, engine::SceneObject* seat,
                        engine::SceneObject* wallPlace, bool locked) {
        Helper h;
        h.object = &s.createObject(name);
        h.object->tag = "HelperAI";
        h.object->localPosition = at;
        h.cc = &h.object->addComponent<engine::CharacterController>();
        // The capsule reaches from y 0 to y 1 above the object's origin, so a helper placed at y 0
        // stands on the floor, whose top is at 0.
        h.cc->center = {0, 0.5f, 0};
        h.cc->radius = 0.3f;
        h.cc->height = 1.0f;
        h.anim = &h.object->addComponent<engine::Animator>();
        h.anim->controller = "Helper";
        auto& animation = h.object->addComponent<game::CharacterAnimationScript>();
        animation.Anim = h.anim;
        // The bounds leave no gap or overlap between whole numbers from 0 to 100: 61 falls in the
        // first band, 60 in the second, 30 in the third.
        animation.animationclass = {{"Strong", 100, 61}, {"Tired", 60, 31}, {"Weak", 30, 0}};
        h.bar = &s.createObject(name + "Bar");
        h.fill = &h.bar->addComponent<engine::IconImage>();
        h.tool = &s.createObject("Tool", h.object);
        h.tool->setActive(false);
        h.move = &h.object->addComponent<game::HelperAIMovementScript>();
        h.health = &h.object->addComponent<game::HelperAIHealthScript>();
        // The two scripts point at each other, so both have to be added before either can be
        // linked.
        h.move->healthscript = h.health;
        h.move->animationscript = &animation;
        h.move->CC = h.cc;
        // A helper placed with `locked` starts with StopCheck set; the others start with it clear.
        h.move->StopCheck = locked;
        h.move->SittingTarget = seat;
        h.move->EndPositionTarget = wallPlace;
        h.move->WeaponObject = h.tool;
        h.move->SaveString = name;
        h.health->helperaimovementscript = h.move;
        h.health->animationscript = &animation;
        h.health->HealthObject = h.bar;
        h.health->HealthFillBar = h.fill;
        return h;
    }

    glm::vec3 position() const { return object->position(); }
    float hp() const { return health->tempcharacterhealth; }
    const std::string& state() const { return anim->currentState(0); }
};

// A world with its controller, the player far from the station, a station with two seats and
// two slots, a cave wall with two places in front of it, and helpers.
struct HelperWorld : HarvestWorld {
    // All of these are null or empty until load() runs, and they point into the scene it built
    // last.
    engine::SceneObject* player = nullptr;
    game::SpendAndGetFoodTriggerScript* station = nullptr;
    FoodServer* food = nullptr;
    game::CaveScript* cave = nullptr;
    engine::TextLabel* counter = nullptr;
    std::vector<engine::SceneObject*> seats, places, items, cavePath;
    std::vector<Helper> helpers;

    struct Placement {
        glm::vec3 at;
        bool locked = false;
    };

    // `storedItems` lie at the station from the start; each helper belongs to the station.
    void load(std::vector<Placement> helpersAt, int storedItems = 0, int wallHits = 10) {
        // Written before the scene is built, so that the count is already in the store when the
        // scripts start.
        store->setInt("12Cooked", storedItems);
        // The callback below only appends, so without this a second load() would keep pointers
        // from the scene before it in front of the new ones.
        seats.clear(), places.clear(), items.clear(), cavePath.clear(), helpers.clear();
        world->load([this, helpersAt, wallHits](engine::Scene& s) {
            base(s, 1);
            // base() creates the GameManager, so it has to come before this lookup, whose result
            // is used without a null check.
            auto& manager = *s.find("GameManager");
            manager.addComponent<game::UpdateScript>();
            manager.addComponent<game::StaticVariableScript>();
            auto* controller = manager.getComponent<game::GameControllerScript>();
            player = &s.createObject("Player");
            // Far outside the station's volume; a test that wants the player near the station
            // moves it after load().
            player->localPosition = {0, 0, -40};
            controller->Player = player;
            auto& floor = s.createObject("Floor").addComponent<engine::BoxCollider>();
            floor.center = {0, -0.5f, 0};
            // With its center at y -0.5 and a height of 1, the floor's top is at y 0. It reaches
            // 100 to each side of the origin.
            floor.size = {200, 1, 200};

            auto& fire = s.createObject("Fire");
            fire.tag = "FoodSpend";
            auto& volume = fire.addComponent<engine::BoxCollider>();
            volume.isTrigger = true;
            volume.center = {0, 1, 0};
            // The volume covers -3 to 3 in x and z and 0 to 2 in y. A helper at (-1.5, 0, 0) is
            // inside it, one at (10, 0, 10) is not.
            volume.size = {6, 2, 6};
            station = &fire.addComponent<game::SpendAndGetFoodTriggerScript>();
            station->FireAreaID = 1;
            station->spendfoodclass = {{"Meat", 4, "", 1, 1, "Cooked"}};
            for (int i = 0; i < 2; ++i) {
                auto& slot = s.createObject("Slot" + std::to_string(i), &fire);
                // The slots are at x -0.5 and 0.5. Each one's path holds a single point, so the
                // slot itself is where serve() lays the item.
                slot.localPosition = {-0.5f + i, 0.3f, -1.5f};
                station->GetFoodPoints.push_back({{&slot}});
                seats.push_back(&s.createObject("Seat" + std::to_string(i), &fire));
                // Both seats lie inside the volume, so a helper that reaches its seat is within
                // the feeding area.
                seats.back()->localPosition = {i == 0 ? -1.5f : 1.5f, 0, 0};
                station->AISittingPosition.push_back(seats.back());
            }
            food = &s.createObject("Pools").addComponent<FoodServer>();
            for (int i = 0; i < 4; ++i) {
                items.push_back(&s.createObject("Item" + std::to_string(i)));
                items.back()->setActive(false);
            }
            food->items = items;

            auto& wall = s.createObject("Main_Cave");
            wall.localPosition = {0, 0, 20};
            cave = &wall.addComponent<game::CaveScript>();
            counter = &s.createObject("Counter", &wall).addComponent<engine::TextLabel>();
            cave->CounterText = counter;
            cave->EnterTrigger = &s.createObject("Entry", &wall);
            // `wallHits` goes to the one stone of this wall.
            cave->cavestonescript.push_back({&s.createObject("Stone", &wall), wallHits});
            for (int i = 0; i < 3; ++i) {
                cavePath.push_back(&s.createObject("CavePath" + std::to_string(i)));
                // The points lie at z 24, 27 and 30, beyond the wall at z 20.
                cavePath.back()->localPosition = {0, 0, 24.0f + 3 * i};
            }
            cave->GoInsideTheCave = cavePath;
            controller->cavescript = cave;
            for (int i = 0; i < 2; ++i) {
                places.push_back(&s.createObject("WallPlace" + std::to_string(i)));
                // The places are 1.5 in front of the wall, on the side of the station, at x -1 and
                // 1.
                places.back()->localPosition = {i == 0 ? -1.0f : 1.0f, 0, 18.5f};
            }
            // Seats and places are dealt out in turn: the first and third helper share seat 0 and
            // place 0, the second gets seat 1 and place 1. Names count from 1 and also serve as
            // the save strings.
            for (std::size_t i = 0; i < helpersAt.size(); ++i)
                helpers.push_back(Helper::build(s, "Helper" + std::to_string(i + 1), helpersAt[i].at, seats[i % 2],
                                                places[i % 2], helpersAt[i].locked));
            // The station gets the component pointers, not addresses inside `helpers`, in the same
            // order as that list. Tests on who eats first rely on this order.
            for (auto& h : helpers) station->helperaimovementscript.push_back(h.move);
        });
        world->frame();
    }
    // Counts from the present clock time, so successive calls add up: 2.9 and then 0.2 ends about
    // 3.1 seconds after the start.
    void runFor(double seconds) { world->runUntil(world->runtime.clock.time + seconds); }
    // Runs until `done` holds, at most `limit` seconds; false when it never did.
    template <class Done>
    bool runUntil(Done done, double limit) {
        const double end = world->runtime.clock.time + limit;
        // The condition is tested before the time, so one that already holds returns true without
        // a frame, and one that comes true in the last frame still counts.
        while (!done()) {
            if (world->runtime.clock.time >= end) return false;
            world->frame();
        }
        return true;
    }
    // Reads the same key that load() writes, and gives 0 when the key is absent. This is the paid
    // count, which can be higher than the number of items lying at the station.
    int storedItems() const { return static_cast<int>(store->getInt("12Cooked", 0)); }
};

}  // namespace acre_test
