// What a player is told about the character's health in the first world: the number and bar on
// the HUD, the warning as it runs low, "full" at food it is too well fed to eat, and the words
// and sound of a death and the coming back.
#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/input/vibration.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/text_label.h"
#include "game/player/character_health_script.h"
#include "game/player/character_movement_script.h"
#include "game/presentation/health_readout.h"
#include "helpers/temp_folder.h"
#include "helpers/world_session.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

struct HealthOnScreen : ::testing::Test {
    acre_test::TempFolder dir;
    std::unique_ptr<acre_test::WorldSession> game;

    void start(const std::map<std::string, int>& stored = {}) {
        {
            engine::KeyValueStore store(dir / "acre-save.sqlite");
            for (const auto& [k, v] : stored) store.setInt(k, v);
            store.save();
        }
        game = std::make_unique<acre_test::WorldSession>(dir.path(), "Tutorial");
        engine::Vibration::resetRecord();
    }
    engine::SceneObject& find(const std::string& path) { return game->find(path); }
    void run(double seconds) { game->run(seconds); }
    game::CharacterHealthScript& health() { return *find("Player").getComponent<game::CharacterHealthScript>(); }
    game::CharacterMovementScript& movement() { return *find("Player").getComponent<game::CharacterMovementScript>(); }
    int plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : game->runtime().services().find<engine::Audio>()->silent()->plays()) n += p.clip == clip;
        return n;
    }
    std::string notice() { return game->notice(); }
};

// Health falls and is fed back in steps; the warning sounds, vibrates and speaks only on a fall
// into low from above the re-arm share, and the walk near its slowest is low too. The health bar
// shows health alone and the pace bar the walk, so a slow walk reads as the pace, not the health.
TEST_F(HealthOnScreen, TheHudShowsTheHealthAndThePaceAndWarnsOncePerFallIntoLow) {
    start();
    auto& readout = *find("Canvas/Health").getComponent<game::HealthReadout>();
    EXPECT_EQ(find("Canvas/Health/Amount").getComponent<engine::TextLabel>()->text, "80");
    EXPECT_FLOAT_EQ(find("Canvas/Health/Bar/Fill").getComponent<engine::IconImage>()->fillAmount, 0.8f);
    EXPECT_FLOAT_EQ(find("Canvas/Health/PaceBar/Fill").getComponent<engine::IconImage>()->fillAmount, 1.0f);
    EXPECT_FALSE(readout.low());
    EXPECT_EQ(notice(), "") << "a world starts fed enough to say nothing";
    EXPECT_EQ(plays("low_health"), 0);

    const glm::vec4 green = readout.StrongColor, amber = readout.TiredColor, red = readout.WeakColor;
    struct Step {
        float health;
        float pace;  // share of the full walking bonus
        bool low;
        int warnings;  // so far
        glm::vec4 healthBar, paceBar;
        const char* said;
    };
    const Step steps[] = {
        {25, 1.0f, true, 1, red, green, "Hungry! Eat at the fire"},  // falls into low: warns
        {20, 1.0f, true, 1, red, green, nullptr},                    // still low: no second warning
        {40, 1.0f, false, 1, amber, green, nullptr},                 // an apple or two: out of low, not yet re-armed
        {28, 1.0f, true, 1, red, green, nullptr},                    // so this fall stays quiet
        {70, 1.0f, false, 1, green, green, nullptr},                 // fed: re-armed
        {75, 0.45f, false, 1, green, amber, "Getting slow: time to eat"},  // the walk halved: said before the crawl
        {70, 0.4f, false, 1, green, amber, nullptr},                 // said once per fall
        {55, 0.2f, true, 2, amber, red, "Hungry! Eat at the fire"},  // near its slowest it warns with health to spare
        {60, 1.0f, false, 2, amber, green, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "health " << s.health << ", pace " << s.pace);
        health().tempcharacterhealth = s.health;
        movement().tempspeed = movement().speed * s.pace;
        const std::string before = notice();
        run(0.1);
        EXPECT_EQ(readout.low(), s.low);
        EXPECT_EQ(plays("low_health"), s.warnings);
        EXPECT_EQ(engine::Vibration::count(), s.warnings);
        EXPECT_EQ(find("Canvas/Health/Amount").getComponent<engine::TextLabel>()->text,
                  std::to_string(static_cast<int>(s.health)));
        EXPECT_EQ(find("Canvas/Health/Bar/Fill").getComponent<engine::IconImage>()->color, s.healthBar);
        EXPECT_EQ(find("Canvas/Health/PaceBar/Fill").getComponent<engine::IconImage>()->color, s.paceBar);
        EXPECT_EQ(notice(), s.said ? std::string(s.said) : before);
    }
    EXPECT_EQ(notice(), "Hungry! Eat at the fire") << "the last warning is still over the character";
    run(2.5);
    EXPECT_EQ(notice(), "") << "and hides itself";
}

// Cooked meat lying at the fire: walked onto at full health it stays, and the character says it
// is full; hungry, it eats it without a word.
TEST_F(HealthOnScreen, FoodRefusedAtFullHealthSaysFull) {
    start({{"1RawMeat", 2}});
    game->placePlayer(find("Stations/Fire").position() + glm::vec3(0, 0, -2.4f));
    run(2.0);
    auto& meat = find("Stations/Fire/Slots/Slot0/Rest");
    health().tempcharacterhealth = 100.0f;
    game->placePlayer(meat.position());
    run(0.3);
    EXPECT_EQ(notice(), "Full");
    EXPECT_EQ(health().tempcharacterhealth, 100.0f) << "nothing eaten";

    run(2.5);
    health().tempcharacterhealth = 50.0f;
    game->placePlayer(find("Stations/Fire").position() + glm::vec3(0, 0, -3.0f));
    run(0.3);
    game->placePlayer(meat.position());
    run(0.3);
    EXPECT_GT(health().tempcharacterhealth, 50.0f) << "eaten";
    EXPECT_EQ(notice(), "");
}

TEST_F(HealthOnScreen, ADeathAndTheComingBackAreSaidAndTheReturnIsHeard) {
    start();
    health().tempcharacterhealth = 0.0f;
    find("Player").sendMessage("GetHit", 2);
    run(0.2);
    EXPECT_EQ(notice(), "Knocked out!");
    EXPECT_FALSE(find("Canvas/Health").getComponent<game::HealthReadout>()->low()) << "no hunger warning at a death";
    EXPECT_EQ(plays("low_health"), 0);
    run(2.0);
    EXPECT_EQ(notice(), "Back on your feet");
    EXPECT_EQ(plays("back"), 1);
}

}  // namespace
