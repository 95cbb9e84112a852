/*
 * Builds worlds around a PoolingScript, with sizes and templates chosen by the test. The
 * constructor creates the data assets and services once; load then builds a scene, points the
 * assets at that scene's templates and switches to it at once. Templates hang under an inactive
 * holder, while the pool parents lie below the floor. Tests raise the pooling delegates, advance
 * time with stepUntil and inspect the pools through the public pointers, which refer to the scene
 * loaded last.
 */
#pragma once

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "game/core/game_controller_script.h"
#include "game/core/update_script.h"
#include "game/economy/collected_item_move_script.h"
#include "game/economy/particle_script.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resource_data.h"
#include "game/economy/resources_data_script.h"
#include "game/presentation/audio_source_script.h"
#include "game/stations/convert_item_move_script.h"
#include "engine/store/key_value_store.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace acre_test {

// Pool sizes and template shapes of one world of the pool tests and benchmarks.
struct PoolSizes {
    int resources = 2;
    int flights = 4, spent = 6, hits = 3, converted = 3, grabs = 2, apples = 2;
    int itemsPerFlight = 3, pathsPerFlight = 3, pointsPerPath = 2;
    // Resources from this index on have converted items.
    int firstConverting = 1;
    // When false, neither the audio service nor the sound router and catalogue objects are
    // created, so such a world has no play record to count.
    bool sounds = true;
};

// A world with a frame driver, a controller whose collect point sits on a "Player", sound
// routing with a catalogue, a floor, and a PoolingScript over templates kept under an inactive
// holder (as prefab templates are never active). The data assets outlive every world, as real
// ones do; each load points them at that world's templates.
class PoolWorld {
public:
    TempFolder folder;
    PoolSizes sizes;
    std::vector<std::unique_ptr<game::PoolingData>> pooling;
    // Holds entries for converting resources alone, so it is not indexed by resource: with
    // firstConverting at 1, converting[0] belongs to resource 1.
    std::vector<std::unique_ptr<game::ConvertResource>> converting;
    std::vector<std::unique_ptr<game::ResourceData>> catalogue;
    TestWorld world;  // after the assets, so it is gone before them (its pools clear their lists)

    game::PoolingScript* pools = nullptr;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* collect = nullptr;
    std::vector<engine::SceneObject*> parents;

    explicit PoolWorld(PoolSizes s = {}) : sizes(s) {
        // Services are registered before the first load, so scripts can find them in their first
        // callbacks.
        world.runtime.services().emplace<engine::KeyValueStore>(folder / "save.sqlite");
        for (int r = 0; r < sizes.resources; ++r) {
            pooling.push_back(std::make_unique<game::PoolingData>());
            auto d = std::make_unique<game::ResourceData>();
            d->ResourcesSaveName = "r" + std::to_string(r);
            d->ResourceCollectSound = {engine::ClipLibrary::shared().find("collect")};
            catalogue.push_back(std::move(d));
            if (r >= sizes.firstConverting) {
                converting.push_back(std::make_unique<game::ConvertResource>());
                // Resources below firstConverting keep a null convertResource, which is what build
                // tests to skip their converted templates.
                pooling.back()->convertResource = converting.back().get();
            }
        }
        if (sizes.sounds)
            world.runtime.services().emplace<engine::Audio>(world.runtime.clock, engine::Audio::Output::Silent);
    }

    // Builds and loads a world under `name`; `extra` adds objects before the pools.
    void load(const std::string& name = "World1", std::function<void(engine::Scene&)> extra = {}) {
        // `extra` is captured by value, as the builder is handed to the world. It also captures
        // `this`, so a PoolWorld must stay where it is once load has been called.
        world.add(name, [this, extra](engine::Scene& s) { build(s, extra); });
        world.runtime.loadSceneNow(name);
    }

    // One physics step per frame, so a test can count steps.
    static constexpr double kStep = 0.02;

    engine::Scene& scene() { return world.scene(); }
    engine::SceneObject& find(const std::string& name) { return world.find(name); }

    // Runs physics steps until `done` or `limit` steps; returns the steps run.
    int stepUntil(const std::function<bool()>& done, int limit = 2000) {
        // The condition is checked before each step, so one that already holds returns 0. If it
        // never holds the result equals `limit`, which is why tests compare with less-than.
        int n = 0;
        while (!done() && n < limit) {
            world.frame(kStep);
            ++n;
        }
        return n;
    }

    static std::vector<engine::SceneObject*> line(engine::Scene& s, const std::string& name, int n, glm::vec3 from,
                                                  glm::vec3 step) {
        std::vector<engine::SceneObject*> points;
        for (int i = 0; i < n; ++i) {
            auto& p = s.createObject(name + std::to_string(i));
            // Points are evenly spaced: from (0, 1, 4) with a step of (2, 0, 0), three points
            // stand at x = 0, 2 and 4. With n at 0 the list is empty.
            p.localPosition = from + step * static_cast<float>(i);
            points.push_back(&p);
        }
        return points;
    }

private:
    void build(engine::Scene& s, const std::function<void(engine::Scene&)>& extra) {
        s.createObject("Driver").addComponent<game::UpdateScript>();
        player = &s.createObject("Player");
        player->localPosition = {0.0f, 0.0f, -6.0f};
        collect = &s.createObject("Collect", player);
        // As a child of the player, the collect point starts at (0, 1, -6) in the world and
        // follows when the player moves.
        collect->localPosition = {0.0f, 1.0f, 0.0f};
        auto& controller = s.createObject("Controller").addComponent<game::GameControllerScript>();
        controller.ParticleTargetPosition = collect;

        auto& floor = s.createObject("Floor");
        // Half the thickness below zero puts the floor's top at y = 0; it reaches 40 units each
        // way.
        floor.localPosition = {0.0f, -0.5f, 0.0f};
        floor.addComponent<engine::BoxCollider>().size = {80.0f, 1.0f, 80.0f};

        if (sizes.sounds) {
            auto& sounds = s.createObject("Sounds");
            auto& router = sounds.addComponent<game::AudioSourceScript>();
            for (int i = 0; i < 2; ++i) {
                // The flight tests tell collect plays from use plays by the names of these source
                // objects, so renaming them would break the counts.
                router.ResourcesCollectAudioSource.push_back(
                    &s.createObject("Collect" + std::to_string(i), &sounds).addComponent<engine::AudioSource>());
                router.ResourcesUseAudioSource.push_back(
                    &s.createObject("Use" + std::to_string(i), &sounds).addComponent<engine::AudioSource>());
            }
            auto& data = s.createObject("Catalogue").addComponent<game::ResourcesDataScript>();
            // The entries point at assets owned by this PoolWorld, so nothing is copied and a
            // change to an asset is seen by the catalogue.
            for (auto& d : catalogue) data.resourceData.push_back({d->ResourcesSaveName, d.get()});
        }

        auto& templates = s.createObject("Templates");
        // The holder is switched off before anything is put under it, so no template is active in
        // the scene while it is being assembled.
        templates.setActive(false);
        // An empty std::function throws when called, hence the check. At this point player,
        // controller, floor and sounds exist, but the pools do not.
        if (extra) extra(s);

        auto& poolsObject = s.createObject("Pools");
        pools = &poolsObject.addComponent<game::PoolingScript>();
        // An earlier load leaves pointers to its own scene here.
        parents.clear();
        for (int r = 0; r < sizes.resources; ++r) {
            // The assets are shared by successive loads, so each template pointer must be set
            // again; one left from an earlier scene would dangle.
            game::PoolingData& p = *pooling[static_cast<std::size_t>(r)];
            p.ParticleObject = &flightTemplate(s, templates, r);
            p.TotalSpawn = sizes.flights;
            p.CollectedItemObject = &spentTemplate(s, templates, r);
            p.TotalCollectedItem = sizes.spent;
            p.HitEffectParticle = &s.createObject("Hit" + std::to_string(r), &templates);
            p.TotalHitEffectParticle = sizes.hits;
            if (game::ConvertResource* c = p.convertResource) {
                c->ConvertResourcesObject = &convertedTemplate(s, templates, r);
                c->TotalConveryResourcesSpawn = sizes.converted;
                c->GrabbingItem = &s.createObject("Grab" + std::to_string(r), &templates);
                c->GrabbingParticleTotalSpawn = sizes.grabs;
            }
            auto& parent = s.createObject("Resource" + std::to_string(r) + "Pool", &poolsObject);
            // Parents stand 10 units apart and 20 below the origin: (0, -20, 0) for resource 0 and
            // (10, -20, 0) for resource 1, clear of the floor and the player.
            parent.localPosition = {10.0f * static_cast<float>(r), -20.0f, 0.0f};
            parents.push_back(&parent);
            // Entries are added in resource order, so the index in this list equals the ResourceID
            // set on the templates.
            pools->tempspawneffectdatastore.push_back({"r" + std::to_string(r), &parent, &p});
        }
        pools->AppleObject = &s.createObject("Apple", &templates);
        pools->TotalAppleSpawn = sizes.apples;
        // Apples belong to no single resource, so they hang directly under the pools object.
        pools->AppleSpawnParent = &poolsObject;
    }

    // A group of items, each path a few points spread out in front of the group.
    engine::SceneObject& flightTemplate(engine::Scene& s, engine::SceneObject& templates, int r) {
        auto& group = s.createObject("Flight" + std::to_string(r), &templates);
        auto& ps = group.addComponent<game::ParticleScript>();
        ps.ResourceID = r;
        ps.MoveSpeed = 6.0f;
        ps.FinalTargetMoveSpeed = 8.0f;
        for (int i = 0; i < sizes.itemsPerFlight; ++i)
            ps.MoveObject.push_back(&s.createObject("Item" + std::to_string(i), &group));
        for (int p = 0; p < sizes.pathsPerFlight; ++p) {
            game::Targets path;
            for (int k = 0; k < sizes.pointsPerPath; ++k) {
                auto& point = s.createObject("Path" + std::to_string(p) + "_" + std::to_string(k), &group);
                // Paths lie side by side at x = -1, 0 and 1 for three paths, and each point is 1
                // higher and 0.5 further along z than the one before. Path 2, point 1 is at (1, 2,
                // 0.5) relative to the group.
                point.localPosition = {static_cast<float>(p) - 1.0f, 1.0f + static_cast<float>(k),
                                       0.5f * static_cast<float>(k)};
                // The speed is left at 0 here; the flight test expects the script to fill in
                // MoveSpeed.
                path.targetsposition.emplace_back(&point, 0.0f);
            }
            // The path is moved into the list; each turn of the loop starts with a new, empty one.
            ps.targets.push_back(std::move(path));
        }
        return group;
    }

    engine::SceneObject& spentTemplate(engine::Scene& s, engine::SceneObject& templates, int r) {
        auto& item = s.createObject("Spent" + std::to_string(r), &templates);
        auto& move = item.addComponent<game::CollectedItemMoveScript>();
        move.ResourceID = r;
        // The turn is about the y axis alone, so the item spins upright while it flies.
        move.RotateValue = {0.0f, 5.0f, 0.0f};
        move.Speed = 10.0f;
        return item;
    }

    engine::SceneObject& convertedTemplate(engine::Scene& s, engine::SceneObject& templates, int r) {
        auto& item = s.createObject("Food" + std::to_string(r), &templates);
        auto& move = item.addComponent<game::ConvertItemMoveScript>();
        move.ResourceID = r;
        move.IndexID = 0;
        move.Speed = 5.0f;
        // The item carries two colliders: this solid box of 0.4 a side on the item itself, and a
        // trigger on a tagged child. The script gets a pointer to each, so it can address them
        // separately.
        auto& solid = item.addComponent<engine::BoxCollider>();
        solid.size = {0.4f, 0.4f, 0.4f};
        move.boxcollider = &solid;
        auto& pick = s.createObject("Pick", &item);
        pick.tag = "CollectFood";
        auto& trigger = pick.addComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        // The trigger belongs to an item that travels, so it is marked to move with its object.
        trigger.movesWithObject = true;
        move.boxcolliderTrigger = &trigger;
        return item;
    }
};

}  // namespace acre_test
