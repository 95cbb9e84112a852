/*
 * Takes building plots through entry, payment and unlocking on a simulated clock, and compares
 * what is owed, shown, held and saved. A scene is built by a callback that calls `common` and then
 * `plot`; one frame later the displays can be read. `SpendCurnecy` begins a visit and
 * `StopSpendCurrency` ends it, with times measured from the moment of entry. Starting the world
 * again in the same fixture plays the next launch, because the store carries over while the
 * objects are built afresh. Checks sit about 0.02 s to either side of a tick, so that frame steps
 * do not decide the result.
 */
#include "game/stations/ground_build_script.h"

#include "engine/core/subscriptions.h"
#include "engine/store/key_value_store.h"
#include "game/economy/scale_data.h"
#include "game/presentation/scale_up_script.h"
#include "game/stations/ground_required_script.h"
#include "game/stations/ground_trigger_script.h"
#include "station_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using acre_test::StationWorld;
using game::GroundBuildScript;
using game::RequiredData;

// Counts the paid items that fly from the player, per resource.
class FlightCount : public engine::Component {
public:
    // One slot each for resources 0 and 1, so plots that are paid in these tests may ask for no
    // other id.
    std::vector<int> items = std::vector<int>(2, 0);
    // One call is one item in flight; the path it takes does not matter here.
    void onFlight(int id, engine::SceneObject*, const std::vector<engine::SceneObject*>&) { ++items[static_cast<std::size_t>(id)]; }

protected:
    void onEnable() override { handlers_.add<&FlightCount::onFlight>(game::PoolingScript::CollectItemSpawnFunction); }

private:
    engine::Subscriptions handlers_{this};
};

// Handles into the current scene; the build callback has to fill them again after each start.
struct Plot {
    GroundBuildScript* build = nullptr;
    engine::SceneObject *ground = nullptr, *ghost = nullptr, *buy = nullptr, *stop = nullptr;

    // One text per display, in the order the plot keeps its displays.
    std::vector<std::string> shownAmounts() const {
        std::vector<std::string> out;
        for (auto* d : build->tempgroundrequiredscript) out.push_back(d->AmountText->text);
        return out;
    }
};

// The name and the suffix become part of the saved key: need(0, 40) is stored under a number
// followed by "r0Owed".
RequiredData need(int id, int amount) { return {id, "r" + std::to_string(id), amount, "Owed"}; }

struct PlotTest : ::testing::Test {
    StationWorld w;
    // Belongs to the fixture and not to a scene, so tests can take the length and end size of the
    // pop from it.
    game::ScaleData pop;
    FlightCount* flights = nullptr;

    // `ticks` is how many unlocks the plot waits for. With the default of 1, a plot that no other
    // plot leads to is on sale from the start.
    Plot plot(engine::Scene& s, const std::string& name, int id, std::vector<RequiredData> needs, int ticks = 1) {
        Plot p;
        auto& root = s.createObject(name);
        p.ground = &s.createObject("Building", &root);
        p.ghost = &s.createObject("Ghost", &root);
        p.stop = &s.createObject("Stop", &root);
        p.buy = &s.createObject("Buy", &root);
        auto& parent = s.createObject("Displays", p.buy);
        auto& rect = parent.addComponent<engine::ScreenRect>();
        auto& volume = s.createObject("Volume", p.buy);
        volume.tag = "GroundTrigger";
        auto& trigger = volume.addComponent<game::GroundTriggerScript>();
        trigger.ParticleMovePointsList.push_back({StationWorld::line(s, name + "Path", 2, {0, 1, 0}, {0, 0, 2})});
        p.build = &root.addComponent<GroundBuildScript>();
        p.build->GroundID = id;
        p.build->StopCollider = p.stop;
        p.build->GroundObject = p.ground;
        p.build->GhostObject = p.ghost;
        p.build->BuyTrigger = p.buy;
        p.build->RequiredDataParent = &rect;
        p.build->requireddata = std::move(needs);
        p.build->GroundUnlockStringSave = "Unlocked";
        p.build->groundtriggerscript = &trigger;
        p.build->TotalTickRequiredToUnlock = ticks;
        p.build->scaledata = &pop;
        // The link goes both ways: the plot knows its volume, and the volume answers questions
        // about price and sale from its plot.
        trigger.groundbuildscript = p.build;
        return p;
    }

    void common(engine::Scene& s) {
        // Made anew with each scene, so the flights are counted from zero after each start.
        flights = &s.createObject("Flights").addComponent<FlightCount>();
        s.createObject("Pop").addComponent<game::ScaleUpScript>();
    }
};

// The first payment 0.5 s after entry, then one every 0.1 s by the accelerator: 1 for the first
// 2 s of paying, then 2. Each payment is saved, and as many items fly as units were paid.
TEST_F(PlotTest, PaysHalfASecondAfterEntryThenEveryTenthByTheAccelerator) {
    w.setCount(0, 100);
    Plot p;
    w.start("World1", [&](engine::Scene& s) {
        common(s);
        p = plot(s, "Plot", 4, {need(0, 40)});
    });
    w.world.frame(StationWorld::kStep);
    EXPECT_EQ(p.shownAmounts(), std::vector<std::string>{"40"});
    // The scene has already run a frame, so times are taken from here and not from zero.
    const double in = w.now();
    p.build->SpendCurnecy();
    EXPECT_TRUE(p.ghost->activeSelf());
    w.runTo(in, 0.48);
    EXPECT_EQ(p.build->owed(0), 40);
    w.runTo(in, 0.52);
    EXPECT_EQ(p.build->owed(0), 39);
    w.runTo(in, 2.52);  // ticks at 0.5, 0.6, ..., 2.5
    // Ticks from 0.5 to 2.5 s are 21 payments of 1, and 40 - 21 = 19.
    EXPECT_EQ(p.build->owed(0), 19);
    w.runTo(in, 2.62);
    // The tick at 2.6 s is the first to pay 2, which brings the total paid to 23.
    EXPECT_EQ(p.build->owed(0), 17) << "2 s after the first payment the accelerator gives 2";
    EXPECT_EQ(w.count(0), 77);
    EXPECT_EQ(flights->items[0], 23);
    EXPECT_EQ(p.shownAmounts(), std::vector<std::string>{"17"});
    // A second store on the same file sees only what has been written to disk, not what the first
    // one holds in memory.
    engine::KeyValueStore reopened(w.folder / "save.sqlite");
    EXPECT_EQ(reopened.getInt("5r0Owed", -1), 17) << "key: world 1 + plot 4, saved with every payment";
    EXPECT_EQ(reopened.getInt("1r0", -1), 77);
}

// What a player sees of a plot through its buy volume: on sale, what it asks of each resource
// and in all, and bought once paid.
TEST_F(PlotTest, ItsVolumeShowsAPlayerWhatIsOwedAndWhetherItIsBought) {
    w.setCount(0, 100);
    w.setCount(1, 100);
    Plot p;
    w.start("World1", [&](engine::Scene& s) {
        common(s);
        // Resource 0 is asked for twice, so its 3 and 4 must be added up to 7; the 9 in all
        // includes the 2 of resource 1.
        p = plot(s, "Plot", 4, {need(0, 3), need(1, 2), need(0, 4)});
    });
    w.world.frame(StationWorld::kStep);
    const auto& volume = *p.build->groundtriggerscript;
    EXPECT_TRUE(volume.seen().onSale);
    EXPECT_FALSE(volume.seen().bought);
    EXPECT_EQ(volume.owed(0), 7);
    EXPECT_EQ(volume.owed(1), 2);
    // A resource the plot does not ask for counts as nothing owed.
    EXPECT_EQ(volume.owed(5), 0);
    EXPECT_EQ(volume.owedInAll(), 9);
    const double in = w.now();
    p.build->SpendCurnecy();
    // The largest single need is 4, a matter of a few ticks after the first half second; the rest
    // is room for the unlock.
    w.runTo(in, 3.0);
    EXPECT_EQ(volume.owedInAll(), 0);
    EXPECT_TRUE(volume.seen().bought);
    EXPECT_FALSE(volume.seen().onSale);
}

// A tick pays each unfinished requirement by the accelerator's amount, by 1 when less is held,
// and never more than is owed.
TEST_F(PlotTest, ATickPaysTheAcceleratorAmountOneWhenShortAndNeverMoreThanOwed) {
    w.setCount(0, 3);
    w.setCount(1, 50);
    Plot p;
    w.start("World1", [&](engine::Scene& s) {
        common(s);
        p = plot(s, "Plot", 4, {need(0, 50), need(1, 7)});
    });
    w.world.frame(StationWorld::kStep);
    w.controller().tempExcelerateValue = 10;
    // Otherwise the accelerator would go on setting the amount by itself during the visit.
    w.controller().check = false;  // hold the amount at 10
    const double in = w.now();
    p.build->SpendCurnecy();
    w.runTo(in, 0.52);
    EXPECT_EQ(p.build->owed(0), 49) << "3 held, 10 asked: pays 1";
    EXPECT_EQ(p.build->owed(1), 0) << "7 owed, 10 asked: pays 7";
    EXPECT_EQ(w.count(1), 43);
    EXPECT_EQ(flights->items[1], 7);
    w.runTo(in, 0.82);
    // With 2 and then 1 left, the ticks at 0.6 and 0.7 s pay 1 each, so all 3 units held are
    // spent: 50 - 3 = 47.
    EXPECT_EQ(p.build->owed(0), 47);
    EXPECT_EQ(w.count(0), 0);
    w.runTo(in, 1.0);
    EXPECT_FALSE(p.ghost->activeSelf()) << "nothing left to pay with: the routine ends";
    EXPECT_FALSE(p.build->unlocked());
}

// Leaving keeps what is owed and resets the accelerator; the next launch shows the stored
// amounts and the next visit pays on from there until the plot unlocks.
TEST_F(PlotTest, PaysAcrossVisitsAndLaunchesThenUnlocksWithItsBuildingAndSound) {
    w.setCount(0, 100);
    Plot p;
    // Used for both launches; it catches `p` by reference, so the handles point into the newest
    // scene.
    auto build = [&](engine::Scene& s) {
        common(s);
        p = plot(s, "Plot", 4, {need(0, 12)});
    };
    w.start("World1", build);
    w.world.frame(StationWorld::kStep);
    double in = w.now();
    p.build->SpendCurnecy();
    // Three ticks, at 0.5, 0.6 and 0.7 s, take the 12 owed down to 9.
    w.runTo(in, 0.72);
    p.build->StopSpendCurrency();
    EXPECT_FALSE(p.ghost->activeSelf());
    EXPECT_EQ(w.controller().tempExcelerateValue, 1);
    // Runs well past the next ticks to show that leaving really ends the payments.
    w.runTo(in, 1.5);
    EXPECT_EQ(p.build->owed(0), 9);

    w.start("World1", build);  // the next launch
    w.world.frame(StationWorld::kStep);
    EXPECT_EQ(p.shownAmounts(), std::vector<std::string>{"9"});
    EXPECT_TRUE(p.buy->activeSelf());
    EXPECT_TRUE(p.stop->activeSelf());
    in = w.now();
    p.build->SpendCurnecy();
    w.runTo(in, 1.42);  // ticks at 0.5 .. 1.3 pay the 9
    EXPECT_EQ(p.build->owed(0), 0);
    EXPECT_TRUE(p.build->unlocked()) << "unlocked by the check after the last tick";
    EXPECT_FALSE(p.buy->activeSelf());
    EXPECT_TRUE(p.ground->activeSelf());
    EXPECT_FALSE(p.ghost->activeSelf());
    // 3 units on the first visit and 9 on the second, out of 100.
    EXPECT_EQ(w.count(0), 88);
    EXPECT_EQ(w.plays("build"), 0u) << "the sound waits for the end of the pop";
    // Measured from the unlock at about 1.4 s and by the pop's own length, so a change to
    // ScaleDuration moves this check along.
    w.runTo(in, 1.45 + 2 * pop.ScaleDuration);
    EXPECT_EQ(w.plays("build"), 1u);
    // The building blocks the way until its pop is over; only then is the stop object switched
    // off.
    EXPECT_FALSE(p.stop->activeSelf());
    EXPECT_EQ(p.ground->localScale, pop.DefaultScale);
    engine::KeyValueStore reopened(w.folder / "save.sqlite");
    EXPECT_EQ(reopened.getInt("5Unlocked", 0), 1);
}

TEST_F(PlotTest, AnEmptyPlotUnlocksSixTenthsAfterEntry) {
    Plot p;
    w.start("World1", [&](engine::Scene& s) {
        common(s);
        p = plot(s, "Plot", 4, {});
    });
    w.world.frame(StationWorld::kStep);
    const double in = w.now();
    p.build->SpendCurnecy();
    // The tick at 0.5 s finds nothing to pay, and the check a tenth later unlocks the plot.
    w.runTo(in, 0.58);
    EXPECT_FALSE(p.build->unlocked());
    w.runTo(in, 0.62);
    EXPECT_TRUE(p.build->unlocked());
}

// A plot that needs two predecessors opens only when both are unlocked, in play and at start;
// plots found unlocked at start show their buildings at once, without a sound.
TEST_F(PlotTest, APlotWithTwoPredecessorsWaitsForBoth) {
    Plot a, b, c;
    auto build = [&](engine::Scene& s) {
        common(s);
        a = plot(s, "A", 1, {});
        b = plot(s, "B", 2, {});
        // Two unlocks are needed, and something is owed, so being on sale and being bought stay
        // distinct.
        c = plot(s, "C", 3, {need(0, 5)}, 2);
        // Linked only after all three plots exist, since the list holds the object of the third.
        a.build->NextGroundObjects = {&c.build->object()};
        b.build->NextGroundObjects = {&c.build->object()};
    };
    w.start("World1", build);
    w.world.frame(StationWorld::kStep);
    EXPECT_FALSE(c.buy->activeSelf());
    double in = w.now();
    a.build->SpendCurnecy();
    w.runTo(in, 1.0);
    ASSERT_TRUE(a.build->unlocked());
    EXPECT_FALSE(c.buy->activeSelf()) << "one of two";
    in = w.now();
    b.build->SpendCurnecy();
    w.runTo(in, 1.0);
    EXPECT_TRUE(c.buy->activeSelf());

    // The count runs on over the restart, so silence shows as an unchanged number and not as zero.
    const std::size_t soundsBefore = w.plays("build");
    w.start("World1", build);
    w.world.frame(StationWorld::kStep);
    w.world.frame(StationWorld::kStep);
    EXPECT_TRUE(a.ground->activeSelf());
    EXPECT_FALSE(a.stop->activeSelf());
    EXPECT_FALSE(a.buy->activeSelf());
    EXPECT_TRUE(c.buy->activeSelf());
    // Both plots found unlocked count toward the third again, one each, just as they do in play.
    EXPECT_EQ(c.build->TickCount, 2);
    EXPECT_EQ(w.plays("build"), soundsBefore);
}

// A world number plus plot number that sum alike share the stored keys.
TEST_F(PlotTest, KeysUseTheSumOfWorldAndPlotNumbers) {
    Plot p;
    // Set before the start, so that the scene's keys are built with it.
    w.worldNumber = 2;
    w.start("World2", [&](engine::Scene& s) {
        common(s);
        p = plot(s, "Plot", 1, {need(0, 5)});
    });
    w.world.frame(StationWorld::kStep);
    // World 2 and plot 1 give 3, the same prefix that plot 2 of world 1 has in the test above.
    EXPECT_EQ(p.build->unlockKey(), "3Unlocked");
    EXPECT_EQ(p.build->owedKey(0), "3r0Owed");
}

}  // namespace
