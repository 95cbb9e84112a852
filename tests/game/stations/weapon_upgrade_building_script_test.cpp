/*
 * Builds a small scene around one weapon upgrade station and checks its price rows, button, effect
 * and the counts it takes. A test calls load to store the held counts and create the scene,
 * ShowData to open the panel, and press to start the upgrade; after then runs frames until the
 * effect has ended and the price is gone. At that moment the upgrade delegate reaches the
 * listener, which asks the station for another price from inside the handler. Held counts pass
 * through the key-value store, so they are written before the scene loads and read back from it
 * afterwards.
 */
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/subscriptions.h"
#include "engine/physics/box_collider.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/economy/resource_data.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/weapon_required_resource_script.h"
#include "game/guidance/metal_on_boarding_script.h"
#include "game/presentation/audio_source_script.h"
#include "game/stations/weapon_scale_up_script.h"
#include "game/stations/weapon_upgrade_building_script.h"
#include "helpers/temp_folder.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using game::WeaponUpgradeResources;

// Stands in for the player's weapon (which raises the level and asks for the next price) and
// for the metal guide.
class UpgradeListener : public engine::Component {
public:
    // Ids in order of arrival, so an upgrade raised twice shows up as a second entry.
    std::vector<int> upgraded;
    std::vector<std::pair<int, bool>> arrows;
    // Left null, the listener only records; set, it also answers each upgrade with nextPrice.
    game::WeaponUpgradeBuildingScript* station = nullptr;
    std::vector<WeaponUpgradeResources> nextPrice;

    // Runs inside the delegate's raise, so ShowData re-enters the station while it is still
    // finishing the upgrade. The tests rely on this to prove that the panel stays closed for a
    // player who has not entered again.
    void onUpgrade(int id) {
        upgraded.push_back(id);
        if (station) station->ShowData("pickaxe", nextPrice);
    }
    void onArrow(int value, bool check) { arrows.emplace_back(value, check); }

protected:
    void onEnable() override {
        handlers_.add<&UpgradeListener::onUpgrade>(game::DelegateScript::weaponupgrade);
        handlers_.add<&UpgradeListener::onArrow>(game::MetalOnBoardingScript::arrowset);
    }

private:
    engine::Subscriptions handlers_{this};
};

// Label colours are compared exactly: white for a price that is held, red for one that is not.
const glm::vec4 kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1};

// A world with the real counts of wood and stone, the HUD's upgrade button and one station for
// weapon 1 whose effect rests 0.5 s.
struct UpgradeStationTest : ::testing::Test {
    // Declared before the world so that it is destroyed after it: the store inside the world keeps
    // its file in this folder.
    acre_test::TempFolder folder;
    // Held by pointer so that TearDown can end the world early and then inspect the static
    // delegates.
    std::unique_ptr<acre_test::TestWorld> world = std::make_unique<acre_test::TestWorld>();
    engine::KeyValueStore* store = nullptr;
    engine::Audio* audio = nullptr;
    // The catalogue in the scene points at these two. They are declared after the world and would
    // be destroyed before it, so the reset in TearDown is what keeps them alive for as long as the
    // scene.
    game::ResourceData wood, stone;
    game::WeaponUpgradeBuildingScript* station = nullptr;
    UpgradeListener* listener = nullptr;
    engine::SceneObject* button = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* effect = nullptr;
    engine::SceneObject* model = nullptr;
    engine::BoxCollider* trigger = nullptr;
    // Each entry is name, resource id and amount: 10 of resource 0 and 5 of resource 1.
    const std::vector<WeaponUpgradeResources> price{{"Wood", 0, 10}, {"Stone", 1, 5}};

    UpgradeStationTest() {
        store = &world->runtime.services().emplace<engine::KeyValueStore>(folder / "save.sqlite");
        audio = &world->runtime.services().emplace<engine::Audio>(world->runtime.clock, engine::Audio::Output::Silent);
        wood.ResourcesSaveName = "Wood";
        wood.Icon = "wood";
        stone.ResourcesSaveName = "Stone";
        stone.Icon = "stone";
    }

    // The store keys are the world number followed by the resource's save name, so "1Wood" belongs
    // to WordID 1. `rows` sets how many price rows the station creates up front, which also limits
    // how many entries it can show.
    void load(int woodHeld, int stoneHeld, int rows = 4) {
        store->setInt("1Wood", woodHeld);
        store->setInt("1Stone", stoneHeld);
        world->load([this, rows](engine::Scene& s) {
            auto& manager = s.createObject("GameManager");
            auto& controller = manager.addComponent<game::GameControllerScript>();
            controller.WordID = 1;
            button = &s.createObject("UpgradeButton");
            button->addComponent<engine::Button>();
            // Starts hidden, so a visible button later on is the station's doing.
            button->setActive(false);
            controller.WeaponUpgradeButton = button;
            auto& sounds = manager.addComponent<game::AudioSourceScript>();
            sounds.UpgradeWeaponSoundEffect = &s.createObject("UpgradeSound").addComponent<engine::AudioSource>();
            sounds.UpgradeWeaponSoundEffect->setClip("upgrade");
            auto& catalogue = manager.addComponent<game::ResourcesDataScript>();
            catalogue.TotalSpawn = 0;
            catalogue.resourceData = {{"Wood", &wood}, {"Stone", &stone}};
            auto& currency = manager.addComponent<game::ResourcesCurrencyScript>();
            currency.resourcedatascript = &catalogue;
            currency.TempData = 0;  // the world adds nothing at start
            listener = &s.createObject("Listener").addComponent<UpgradeListener>();

            auto& root = s.createObject("Station");
            root.tag = "WeaponUpgradeBuilding";
            trigger = &root.addComponent<engine::BoxCollider>();
            trigger->isTrigger = true;
            panel = &s.createObject("Panel", &root);
            auto& rowsParent = s.createObject("Rows", panel);
            auto& rowTemplate = s.createObject("Row", panel);
            auto& row = rowTemplate.addComponent<game::WeaponRequiredResourceScript>();
            row.ResourceIcon = &s.createObject("Icon", &rowTemplate).addComponent<engine::IconImage>();
            row.ResourceAmount = &s.createObject("Amount", &rowTemplate).addComponent<engine::TextLabel>();
            // The template stays inactive and the station's rows are shown one by one as a price
            // needs them, which lets rows() tell used from spare.
            rowTemplate.setActive(false);
            effect = &s.createObject("Effect", &root);
            auto& scale = effect->addComponent<game::WeaponScaleUpScript>();
            model = &s.createObject("Model", effect);
            scale.WeaponObject = model;
            scale.ParticleObject = &s.createObject("Sparkles", effect);
            scale.ParticleObject->setActive(false);
            scale.DefaultScale = glm::vec3(1.0f);
            scale.ScaleUp = glm::vec3(1.6f);
            // With this value the payment falls between 0.6 and 0.7 s after the press, which is
            // why the tests wait 0.7 s in total.
            scale.ScaleDownDuration = 0.5f;
            effect->setActive(false);

            station = &root.addComponent<game::WeaponUpgradeBuildingScript>();
            station->WeaponBuildingID = 1;
            station->CanvasObject = panel;
            station->WeaponIcon = &s.createObject("WeaponIcon", panel).addComponent<engine::IconImage>();
            station->ResourcesParent = &rowsParent.addComponent<engine::ScreenRect>();
            station->RequiredResourceObject = &rowTemplate;
            station->TotalSpawn = rows;
            station->WeaponEffectObject = effect;
            station->TriggerBoxCollider = trigger;
        });
        // One frame lets the components start, so the rows exist before a test touches the
        // station.
        world->frame();
    }
    // The delegate is static and outlives the scene; a handler left in it would be called by the
    // next test's press. The world therefore has to go before the check.
    void TearDown() override {
        world.reset();
        EXPECT_TRUE(game::DelegateScript::WeaponUpgradeButton.empty()) << "a station outlived its scene";
    }

    // Raises the delegate directly instead of clicking the button, so neither its visibility nor
    // interactable is consulted. The default id matches WeaponBuildingID.
    void press(int id = 1) { game::DelegateScript::WeaponUpgradeButton.raise(id); }
    void after(double seconds) { world->runUntil(world->runtime.clock.time + seconds); }
    // A price that is not covered leaves the button visible but not interactable, so both have to
    // be tested.
    bool pressable() const { return button->activeSelf() && button->getComponent<engine::Button>()->interactable; }
    std::vector<std::pair<std::string, glm::vec4>> rows() const {
        std::vector<std::pair<std::string, glm::vec4>> out;
        for (auto* r : station->WeaponUpgradeData)
            if (r->object().activeSelf()) out.emplace_back(r->ResourceAmount->text, r->ResourceAmount->color);
        return out;
    }
    // The fallback of -1 tells a missing key from a count of zero.
    int held(const char* key) const { return store->getInt(key, -1); }
    int upgradeSounds() const {
        int n = 0;
        for (const auto& p : audio->silent()->plays()) n += p.clip == "upgrade";
        return n;
    }
};

// Holding exactly the price is enough: 10 wood against 10 is white, while 4 stone against 5 is red
// and blocks the button.
TEST_F(UpgradeStationTest, ThePriceIsWhiteWhereHeldRedWhereNotAndRecheckedWhenCountsChange) {
    load(10, 4);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(station->WeaponUpgradeData.size(), 4u);
    station->ShowData("pickaxe", price);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(station->WeaponIcon->picture, "pickaxe");
    EXPECT_EQ(game::GameControllerScript::Instance->WeaponID, 1);
    EXPECT_EQ(rows(), (std::vector<std::pair<std::string, glm::vec4>>{{"10", kWhite}, {"5", kRed}}));
    EXPECT_EQ(station->WeaponUpgradeData[1]->ResourceIcon->picture, "stone");
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(pressable());

    // Brings stone from 4 to 5. ShowData is not called again, so the new colour must come from the
    // station's own recheck within the 0.3 s.
    game::ResourcesCurrencyScript::addcurrency.raise(1, 1);  // a stone gathered while standing here
    after(0.3);
    EXPECT_EQ(rows(), (std::vector<std::pair<std::string, glm::vec4>>{{"10", kWhite}, {"5", kWhite}}));
    EXPECT_TRUE(pressable());

    station->UIDisableFunction();
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(button->activeSelf());
}

// Checks at 0.1, 0.6 and 0.7 s after the press: the effect is popping up, nothing is paid yet,
// then the price is gone. 12 wood less 10 leaves 2, and 5 stone less 5 leaves 0.
TEST_F(UpgradeStationTest, AnUpgradePlaysTheEffectThenTakesThePriceRaisesTheLevelAndMarksTheFirstUpgradeOnce) {
    load(12, 5);
    listener->station = station;
    listener->nextPrice = {{"Stone", 1, 30}};
    station->ShowData("pickaxe", price);
    press(2);  // another station's button
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(station->EffectStartCheck);

    press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FLOAT_EQ(model->localScale.x, 0.0f);
    station->ShowData("pickaxe", price);  // entering again during the effect
    EXPECT_FALSE(panel->activeSelf());
    after(0.1);
    EXPECT_GT(model->localScale.x, 1.0f) << "popping up";
    EXPECT_EQ(upgradeSounds(), 1);
    after(0.5);
    EXPECT_EQ(held("1Wood"), 12) << "nothing taken before the effect ends";
    EXPECT_TRUE(listener->upgraded.empty());
    after(0.1);
    EXPECT_EQ(held("1Wood"), 2);
    EXPECT_EQ(held("1Stone"), 0);
    EXPECT_EQ(listener->upgraded, std::vector<int>{1});
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(panel->activeSelf()) << "done: the next level is not offered to a player still standing here";
    EXPECT_FALSE(button->activeSelf());
    station->ShowData("pickaxe", listener->nextPrice);  // entering again
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(rows(), (std::vector<std::pair<std::string, glm::vec4>>{{"30", kRed}}));
    EXPECT_EQ(listener->arrows, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    {
        // A second store opened on the same file sees what was written to disk, not just what the
        // first one holds in memory.
        engine::KeyValueStore reopened(folder / "save.sqlite");
        EXPECT_EQ(reopened.getInt("FirstTimeWeaponUpgrade", -1), 1);
        EXPECT_EQ(reopened.getInt("1Stone", -1), 0);
    }

    // A second upgrade leaves the guide alone.
    store->setInt("1Stone", 30);
    // The first upgrade used up the stone, so 30 are put back to cover the new price; the listener
    // now answers with an empty one.
    listener->nextPrice = {};
    station->ShowData("pickaxe", {{"Stone", 1, 30}});
    press();
    after(0.7);
    EXPECT_EQ(listener->upgraded, (std::vector<int>{1, 1}));
    EXPECT_EQ(listener->arrows.size(), 2u);
}

// Leaving comes between the press and the payment: it hides the panel but does not cancel the
// running upgrade.
TEST_F(UpgradeStationTest, LeavingDuringTheEffectStillPaysButShowsNoNextPrice) {
    load(10, 5);
    listener->station = station;
    listener->nextPrice = {{"Stone", 1, 30}};
    station->ShowData("pickaxe", price);
    press();
    station->UIDisableFunction();
    after(0.7);
    EXPECT_EQ(held("1Wood"), 0);
    EXPECT_EQ(listener->upgraded, std::vector<int>{1});
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(button->activeSelf());
}

// With one row only wood is shown, and 10 against 10 makes the button pressable although stone
// stands at 0 against 5.
TEST_F(UpgradeStationTest, OnlyTheShownRowsDecideTheButtonButEveryEntryIsTaken) {
    load(10, 0, 1);
    station->ShowData("pickaxe", price);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_TRUE(pressable());
    // Starting from 5 makes the final 0 meaningful: it can only come from taking the entry that
    // had no row.
    store->setInt("1Stone", 5);
    press();
    after(0.7);
    EXPECT_EQ(held("1Stone"), 0);
}

// ShowData without arguments means there is no further level. Besides hiding panel and button it
// disables the trigger collider.
TEST_F(UpgradeStationTest, TheLastLevelClosesTheStation) {
    load(10, 5);
    station->ShowData("pickaxe", price);
    station->ShowData();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(trigger->enabled());
}

}  // namespace
