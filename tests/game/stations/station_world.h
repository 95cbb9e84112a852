/*
 * Extends the pools' world with the objects that paying needs, so that tests can run plots and
 * stations without building them by hand. A test sets the stored counts, calls start with its own
 * scene objects, then moves the simulated clock with runTo and reads counts and played sounds
 * back. The counts go through the game's own key-value store, so the scripts and the tests work on
 * the same numbers.
 */
#pragma once

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "game/core/game_controller_script.h"
#include "game/economy/pool_world.h"
#include "game/economy/resources_currency_script.h"
#include "game/presentation/audio_source_script.h"
#include "game/stations/ground_required_script.h"

#include <functional>
#include <string>

namespace acre_test {

// The pools' world with what plots and stations pay through: the stored counts of resources 0
// ("r0") and 1 ("r1"), the requirement display template, and a single source for the build sound.
struct StationWorld : PoolWorld {
    // Prefix of the count keys, as in "1r0" for world 1 and resource 0, and copied to the
    // controller by start. Change it before setCount and start, or the two will use different
    // keys.
    int worldNumber = 1;
    // Null until start has run, and replaced by each later start with the object of the new scene.
    engine::SceneObject* displayTemplate = nullptr;

    StationWorld() : PoolWorld(sizes()) {}

    // Static because the base class is constructed from it before this object's own members exist.
    static PoolSizes sizes() {
        PoolSizes s;
        s.spent = 40;
        s.converted = 6;
        return s;
    }

    engine::KeyValueStore& store() { return world.runtime.services().get<engine::KeyValueStore>(); }
    // A count that was never stored reads as 0.
    int count(int id) { return static_cast<int>(store().getInt(std::to_string(worldNumber) + "r" + std::to_string(id), 0)); }
    // Saves at once, so that the count is in the file as well as in the open store.
    void setCount(int id, int n) {
        store().setInt(std::to_string(worldNumber) + "r" + std::to_string(id), n);
        store().save();
    }
    // Dereferences the controller's instance, so a scene has to be loaded first.
    game::GameControllerScript& controller() { return *game::GameControllerScript::Instance; }

    // Loads (or reloads: a new launch of the same world) with `extra`'s objects.
    void start(const std::string& name, std::function<void(engine::Scene&)> extra) {
        load(name, [this, extra](engine::Scene& s) {
            s.find("Controller")->getComponent<game::GameControllerScript>()->WordID = worldNumber;
            s.find("Controller")->getComponent<game::GameControllerScript>()->Player = player;
            auto& single = s.createObject("Single").addComponent<engine::AudioSource>();
            s.find("Sounds")->getComponent<game::AudioSourceScript>()->SingleAudioSource = &single;
            auto* catalogue = s.find("Catalogue")->getComponent<game::ResourcesDataScript>();
            catalogue->GroundBuildSound = engine::ClipLibrary::shared().find("build");
            auto& canvas = s.createObject("Canvas");
            canvas.addComponent<engine::ScreenRect>().stretch();
            displayTemplate = &s.createObject("Requirement", &canvas);
            displayTemplate->addComponent<engine::ScreenRect>();
            auto& display = displayTemplate->addComponent<game::GroundRequiredScript>();
            display.AmountText = &s.createObject("Amount", displayTemplate).addComponent<engine::TextLabel>();
            display.Icon = &s.createObject("Icon", displayTemplate).addComponent<engine::IconImage>();
            catalogue->GroundBuyAmountShow = displayTemplate;
            auto& counts = s.createObject("Counts").addComponent<game::ResourcesCurrencyScript>();
            counts.resourcedatascript = catalogue;
            counts.TempData = 0;
            // Runs last, so that the test's objects can rely on the controller, the catalogue and
            // the display template being set up.
            extra(s);
        });
    }

    // Simulated seconds, which advance with the frames. runTo allows 1e-9 when comparing, so a sum
    // of steps that rounding left just short of the goal does not cost one step more.
    double now() const { return world.runtime.clock.time; }
    // Runs one physics step per frame until `t` seconds after `from`.
    void runTo(double from, double t) {
        while (now() + 1e-9 < from + t) world.frame(kStep);
    }
    // Counts over the whole list the silent backend has recorded, so a test that wants the plays
    // of one stretch compares the numbers before and after it.
    std::size_t plays(const std::string& clip) const {
        std::size_t n = 0;
        for (const auto& p : world.runtime.services().get<engine::Audio>().silent()->plays())
            if (p.clip == clip) ++n;
        return n;
    }
};

}  // namespace acre_test
