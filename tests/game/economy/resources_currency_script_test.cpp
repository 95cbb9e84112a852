/*
 * These tests drive ResourcesCurrencyScript through its three static events (add, subtract and
 * compare) and check both the counts in the save file and the counters on the HUD. Each scene
 * wires a catalogue, a hidden counter template and the component together, and the first frame
 * after loading creates one counter per resource. A resource ID is the position in the catalogue:
 * 0 is wood, 1 is stone. The world number from the controller picks the keys, so one file holds
 * separate counts for several worlds.
 */
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "game/core/game_controller_script.h"
#include "game/economy/resource_data.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/save_resources_show_script.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::ResourcesCurrencyScript;

struct CurrencyWorld : ::testing::Test {
    acre_test::TempFolder folder;
    // The catalogue keeps pointers to these records, so they are declared before the world and
    // outlive it.
    game::ResourceData wood, stone;
    // Held by pointer so that TearDown can destroy the world early and then look at the static
    // events.
    std::unique_ptr<acre_test::TestWorld> world = std::make_unique<acre_test::TestWorld>();
    engine::KeyValueStore* store = nullptr;
    // Set again whenever a scene from scene() is built, so after a world change it points to the
    // new component.
    ResourcesCurrencyScript* currency = nullptr;

    CurrencyWorld() {
        wood.ResourcesSaveName = "Wood";
        wood.Icon = "wood";
        stone.ResourcesSaveName = "Stone";
        stone.Icon = "stone";
        // The runtime's services hold the store, so this pointer is dead once the world is reset.
        store = &world->runtime.services().emplace<engine::KeyValueStore>(folder / "save.sqlite");
    }

    void TearDown() override {
        // The world must go first, since its component is subscribed while its scene is alive.
        world.reset();
        EXPECT_TRUE(ResourcesCurrencyScript::addcurrency.empty()) << "a handler outlived its scene";
        EXPECT_TRUE(ResourcesCurrencyScript::subcurrency.empty());
        EXPECT_TRUE(ResourcesCurrencyScript::currencygreatercheck.empty());
    }

    // A world with a controller (none when `worldNumber` is negative), a catalogue of wood and stone and
    // the HUD counters.
    engine::SceneBuilder scene(int worldNumber, int startAmount) {
        // The builder may run long after this call, as with a world that is added now and loaded
        // later, so the two numbers are captured by value.
        return [this, worldNumber, startAmount](engine::Scene& s) {
            if (worldNumber >= 0) s.createObject("GameManager").addComponent<game::GameControllerScript>().WordID = worldNumber;
            auto& catalogue = s.createObject("Catalogue").addComponent<game::ResourcesDataScript>();
            catalogue.TotalSpawn = 0;
            catalogue.resourceData = {{"Wood", &wood}, {"Stone", &stone}};

            auto& hud = s.createObject("Hud");
            hud.addComponent<engine::ScreenRect>();
            auto& parent = s.createObject("Counters", &hud);
            auto& parentRect = parent.addComponent<engine::ScreenRect>();
            auto& counter = s.createObject("Counter", &hud);
            counter.addComponent<engine::ScreenRect>();
            auto& show = counter.addComponent<game::SaveResourcesShowScript>();
            show.Icon = &counter.addComponent<engine::IconImage>();
            show.AmountText = &s.createObject("Amount", &counter).addComponent<engine::TextLabel>();

            currency = &s.createObject("Currency").addComponent<ResourcesCurrencyScript>();
            currency->resourcedatascript = &catalogue;
            currency->CurrencyShowObject = &counter;
            currency->SpawnParent = &parentRect;
            // The start amount is added to each resource's count when the world starts, on top of
            // what is already saved.
            currency->TempData = startAmount;
        };
    }

    engine::SceneObject& counterObject(int id) { return currency->saveresourcesshowscript.at(id)->object(); }
    const std::string& counterText(int id) { return currency->saveresourcesshowscript.at(id)->AmountText->text; }
    // Takes the parent into account as well, so a counter that is switched on under a hidden
    // parent does not count as shown.
    bool counterShown(int id) { return counterObject(id).activeInHierarchy(); }
    bool parentShown() { return currency->SpawnParent->object().activeSelf(); }
    int onDisk(const std::string& key) {
        engine::KeyValueStore reopened(folder / "save.sqlite");
        return reopened.getInt(key, -999);
    }
};

TEST_F(CurrencyWorld, StartAddsTheStartAmountToEveryCountOfTheWorldAndShowsThem) {
    store->setInt("2Wood", 5);
    store->setInt("1Wood", 40);
    store->save();
    world->load(scene(2, 1000));
    // The counters and the start amounts are ready only after a first frame.
    world->frame();

    // 5 saved plus 1000 gives 1005, while Stone had no count and starts from 0. Both shorten to 1k
    // because the text is cut, not rounded.
    EXPECT_EQ(onDisk("2Wood"), 1005);
    EXPECT_EQ(onDisk("2Stone"), 1000);
    EXPECT_EQ(onDisk("1Wood"), 40) << "other worlds keep their counts";

    ASSERT_EQ(currency->saveresourcesshowscript.size(), 2u);
    EXPECT_FALSE(currency->CurrencyShowObject->activeSelf()) << "the template stays hidden";
    EXPECT_TRUE(parentShown());
    for (int id : {0, 1}) {
        EXPECT_TRUE(counterShown(id));
        EXPECT_EQ(counterText(id), "1k");
        EXPECT_EQ(counterObject(id).parent(), &currency->SpawnParent->object()) << "counters sit under the parent";
    }
    EXPECT_EQ(currency->saveresourcesshowscript[0]->Icon->picture, "wood");
    EXPECT_EQ(currency->saveresourcesshowscript[1]->Icon->picture, "stone");
    // The template hangs under the HUD and not under this parent, so child indexes match resource
    // IDs.
    EXPECT_EQ(currency->SpawnParent->object().child(1), &counterObject(1)) << "in resource-ID order";
}

TEST_F(CurrencyWorld, CountersFollowAddSubtractAndCompare) {
    world->load(scene(1, 0));
    world->frame();
    EXPECT_FALSE(parentShown()) << "nothing to show yet";
    EXPECT_FALSE(counterShown(0));

    ResourcesCurrencyScript::addcurrency.raise(1, 1);
    EXPECT_EQ(onDisk("1Stone"), 1);
    EXPECT_TRUE(parentShown());
    EXPECT_TRUE(counterShown(1));
    EXPECT_EQ(counterText(1), "1");
    EXPECT_FALSE(counterShown(0)) << "a never-collected resource stays hidden";

    ResourcesCurrencyScript::addcurrency.raise(1, 1233);
    // The count is now 1 + 1233 = 1234; the display shortens it, but the compares below work on
    // the exact number.
    EXPECT_EQ(counterText(1), "1.2k");
    EXPECT_TRUE(ResourcesCurrencyScript::currencygreatercheck.raise(1, 1234));
    EXPECT_FALSE(ResourcesCurrencyScript::currencygreatercheck.raise(1, 1235));
    EXPECT_TRUE(ResourcesCurrencyScript::currencygreatercheck.raise(0, 0)) << "zero against a missing count";
    EXPECT_FALSE(ResourcesCurrencyScript::currencygreatercheck.raise(0, 1));

    ResourcesCurrencyScript::subcurrency.raise(1, 1000);
    EXPECT_EQ(counterText(1), "234");
    ResourcesCurrencyScript::subcurrency.raise(1, 234);
    EXPECT_EQ(onDisk("1Stone"), 0);
    // A counter is visible only while its count is above zero, so spending the last of a resource
    // hides it again.
    EXPECT_FALSE(counterShown(1)) << "down to zero hides the counter";
    EXPECT_TRUE(parentShown()) << "the parent is never hidden again";
}

TEST_F(CurrencyWorld, CountsAreKeptPerWorldAcrossAWorldChange) {
    // Registers the second world without loading it; its builder runs at the change below.
    world->add("World2", scene(2, 0));
    world->load(scene(1, 0), "World1");
    world->frame();
    ResourcesCurrencyScript::addcurrency.raise(0, 5);

    world->runtime.loadSceneNow("World2");
    world->frame();
    // Two handlers here would apply each add twice, once through the component of the world that
    // has gone.
    EXPECT_EQ(ResourcesCurrencyScript::addcurrency.size(), 1u) << "only the new world's component serves";
    EXPECT_FALSE(counterShown(0)) << "world 2 has no wood yet";
    ResourcesCurrencyScript::addcurrency.raise(0, 3);
    EXPECT_EQ(onDisk("1Wood"), 5);
    EXPECT_EQ(onDisk("2Wood"), 3);
    // World 2 holds 3 wood, which is less than 5, although world 1 has exactly 5 saved.
    EXPECT_FALSE(ResourcesCurrencyScript::currencygreatercheck.raise(0, 5)) << "world 1's wood does not count here";
}

TEST_F(CurrencyWorld, CounterTextPopsUpAndBack) {
    world->load(scene(1, 0));
    world->frame();
    ResourcesCurrencyScript::addcurrency.raise(0, 7);
    engine::SceneObject& text = currency->saveresourcesshowscript[0]->AmountText->object();
    // Loading has already used up a frame, so the times below are measured from the add and not
    // from zero.
    const double t0 = world->runtime.clock.time;

    // The text grows from 1.0 to 1.1 in 0.15 seconds and shrinks back in the same time, so at
    // 0.075 it stands near 1.05.
    world->runUntil(t0 + 0.075);
    EXPECT_NEAR(text.localScale.x, 1.05f, 0.01f) << "half way up";
    float peak = 0.0f;
    while (world->runtime.clock.time < t0 + 0.24) {
        world->frame();
        peak = std::max(peak, text.localScale.y);
    }
    // Frames rarely land on the exact top of the curve, so the highest sampled value may stay a
    // little below 1.1 but must not pass it.
    EXPECT_GT(peak, 1.08f);
    EXPECT_LE(peak, 1.1f + 1e-4f);
    EXPECT_GT(text.localScale.x, 1.0f) << "still on the way back";
    // One extra frame lets the last step land after the nominal end, where the scale must be
    // exactly 1.
    world->runUntil(t0 + 0.30 + acre_test::TestWorld::kFrame);
    EXPECT_FLOAT_EQ(text.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(text.localScale.z, 1.0f);
}

TEST_F(CurrencyWorld, SetUpFaultsTouchNoCount) {
    std::vector<std::string> warnings;
    // The sink is global and writes into a local vector, so the previous one has to be put back
    // before this test returns. A fatal assertion in between would skip that step.
    auto previous = engine::log::setSink([&](engine::log::Level, std::string_view m) { warnings.emplace_back(m); });
    // Both resources would now share the key 1Wood. The name is changed before loading because the
    // clash is reported while the world starts.
    stone.ResourcesSaveName = "Wood";
    world->load(scene(1, 0));
    world->frame();
    EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                           [](const std::string& w) { return w.find("share the save name") != std::string::npos; }),
              warnings.end());

    const auto before = store->entries();
    ResourcesCurrencyScript::addcurrency.raise(9, 5);
    ResourcesCurrencyScript::subcurrency.raise(-1, 5);
    // An ID outside the catalogue is refused even for an amount of 0, unlike a known resource that
    // has no count yet.
    EXPECT_FALSE(ResourcesCurrencyScript::currencygreatercheck.raise(9, 0)) << "an unknown resource covers nothing";
    EXPECT_EQ(store->entries(), before);

    // Without a world controller there is no world number to file a count under.
    world->load(scene(-1, 1000), "NoController");
    world->frame();
    ResourcesCurrencyScript::addcurrency.raise(0, 5);
    // Neither the start amount of 1000 nor the add has been written anywhere.
    EXPECT_EQ(store->entries(), before);
    engine::log::setSink(previous);
}

}  // namespace
