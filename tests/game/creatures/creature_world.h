/*
 * Builds a small scene with one creature and a player, and logs the strikes and drops that come
 * out of it. loadWith() creates the player, the two recorders, the floor and the creature, lets
 * the test's setup add to them, and then runs one frame. Strikes arrive as messages at the
 * StrikeLog on the player, and drops through a PoolingScript event at the DropLog. The stored
 * pointers do not own their objects, so they are usable only after loading and while those objects
 * live.
 */
#pragma once

#include "../economy/harvest_world.h"
#include "engine/animation/animator.h"
#include "engine/core/subscriptions.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/icon_image.h"
#include "game/creatures/ai_health_script.h"
#include "game/creatures/ai_movement_script.h"
#include "game/core/update_script.h"
#include "game/economy/pooling_script.h"
#include "game/player/character_movement_script.h"

#include <string>
#include <utility>
#include <vector>

namespace acre_test {

// The player as creatures see it: a position, a dead flag and the strikes it receives.
class StrikeLog : public engine::Component {
public:
    std::vector<std::pair<double, int>> hits;  // (time, damage index)
    // Only "GetHit" is recorded, stamped with the clock on arrival, so the list is in time order.
    // Other messages return false and leave no trace.
    bool onMessage(std::string_view message, int value) override {
        if (message != "GetHit") return false;
        hits.emplace_back(runtime().clock.time, value);
        return true;
    }
};

// Records the drops the pools are asked for.
class DropLog : public engine::Component {
public:
    struct Drop {
        int resource;
        engine::SceneObject* start;
        // Kept as a copy, because the handler receives the path by reference and the record is
        // read later.
        std::vector<engine::SceneObject*> path;
    };
    std::vector<Drop> drops;
    void onDrop(int id, engine::SceneObject* start, const std::vector<engine::SceneObject*>& path,
                game::SpendAndGetFoodTriggerScript*) {
        drops.push_back({id, start, path});
    }

protected:
    void onEnable() override { handlers_.add<&DropLog::onDrop>(game::PoolingScript::ConvertResourceSpawnFunction); }

private:
    engine::Subscriptions handlers_{this};
};

// A bundle of plain pointers that can be copied freely. They are null until build() fills them.
struct Creature {
    engine::SceneObject* object = nullptr;
    engine::Animator* anim = nullptr;
    engine::CharacterController* cc = nullptr;
    game::AIMovementScript* move = nullptr;
    game::AIHealthScript* health = nullptr;
    engine::SceneObject* bar = nullptr;
    engine::IconImage* fill = nullptr;
    engine::SceneObject* body = nullptr;
    std::vector<engine::SceneObject*> path;

    // A creature as the worlds set it up, with the game's own animator file and one drop path.
    static Creature build(engine::Scene& s, glm::vec3 home, bool locked = false) {
        Creature c;
        c.object = &s.createObject("Boar");
        c.object->tag = "Resources";
        c.object->localPosition = home;
        c.cc = &c.object->addComponent<engine::CharacterController>();
        // A height of 1 centred at 0.5 spans y from 0 to 1, so the creature's feet rest on its
        // origin.
        c.cc->center = {0, 0.5f, 0};
        c.cc->radius = 0.4f;
        c.cc->height = 1.0f;
        c.anim = &c.object->addComponent<engine::Animator>();
        c.anim->controller = "Creature";
        c.body = &s.createObject("Body", c.object);
        // The bar is an object of its own and not a child of the creature, so its active flag is
        // checked separately.
        c.bar = &s.createObject("BoarBar");
        c.fill = &c.bar->addComponent<engine::IconImage>();
        auto& points = s.createObject("DropPath");
        for (int i = 0; i < 3; ++i) {
            auto& p = s.createObject("P" + std::to_string(i), &points);
            // The three points lie one unit above home and step along x by 0, 0.5 and 1. The
            // parent is left at its default position.
            p.localPosition = home + glm::vec3(0.5f * i, 1.0f, 0);
            c.path.push_back(&p);
        }
        c.move = &c.object->addComponent<game::AIMovementScript>();
        c.move->Anim = c.anim;
        c.move->CC = c.cc;
        c.move->StopCheck = locked;
        c.health = &c.object->addComponent<game::AIHealthScript>();
        c.health->ResourceID = 4;
        c.health->HealthBarObject = c.bar;
        c.health->HealthBarFiller = c.fill;
        c.health->InnerBody = c.body;
        c.health->enemyresourcepath = {{c.path}};
        return c;
    }

    float distanceTo(const engine::SceneObject& o) const {
        // Height is dropped, so this is the distance over the ground: an offset of (0, 5, 3) gives
        // 3.
        glm::vec3 d = o.position() - object->position();
        d.y = 0;
        return glm::length(d);
    }
    void hit(int requiredWeaponLevel, int levelInHand = 1) const {
        // A hit takes two messages in this order, so the required level has already been delivered
        // when GetHit brings the level in hand.
        object->sendMessage("GetWeaponLevel", requiredWeaponLevel);
        object->sendMessage("GetHit", levelInHand);
    }
    // Both conditions are needed, because a layer can be in the strike state while its weight is
    // too low to show it.
    bool striking() const { return anim->getLayerWeight(1) > 0.5f && anim->currentState(1) == "AI_Hit"; }
};

// A world with a controller, the player and one creature.
struct CreatureWorld : HarvestWorld {
    engine::SceneObject* player = nullptr;
    game::CharacterMovementScript* playerMove = nullptr;
    StrikeLog* strikes = nullptr;
    DropLog* dropLog = nullptr;
    Creature boar;

    template <class Setup>
    void loadWith(glm::vec3 playerAt, Setup setup, bool locked = false) {
        // The setup is copied into a lambda that is not mutable, so it must be callable as const.
        world->load([this, playerAt, setup, locked](engine::Scene& s) {
            base(s, 1);
            s.createObject("FrameDriver").addComponent<game::UpdateScript>();
            player = &s.createObject("Player");
            player->tag = "Player";
            player->localPosition = playerAt;
            playerMove = &player->addComponent<game::CharacterMovementScript>();
            strikes = &player->addComponent<StrikeLog>();
            dropLog = &s.createObject("Drops").addComponent<DropLog>();
            // The "GameManager" object is not created in this function, so base() has to run
            // first. The lookup is not checked for null.
            s.find("GameManager")->getComponent<game::GameControllerScript>()->Player = player;
            auto& floor = s.createObject("Floor");
            auto& box = floor.addComponent<engine::BoxCollider>();
            // A box one unit thick centred at -0.5 has its top at y = 0, where the creature
            // stands. Its width of 200 reaches 100 units each way, enough for a player placed at z
            // = 40.
            box.center = {0, -0.5f, 0};
            box.size = {200, 1, 200};
            boar = Creature::build(s, {0, 0, 0}, locked);
            // Runs last, when the player, the recorders and the creature are all in place for the
            // test to extend.
            setup(boar);
        });
        // One frame passes before control returns, so tests begin with components that have
        // already been through their first frame.
        world->frame();
    }
    void load(glm::vec3 playerAt, bool locked = false) {
        loadWith(playerAt, [](Creature&) {}, locked);
    }
    void runFor(double seconds) { world->runUntil(world->runtime.clock.time + seconds); }
};

}  // namespace acre_test
