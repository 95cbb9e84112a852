// The player's sound and vibration switches: applied at once, stored under their own keys, and
// back in force at the next launch.
#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/vibration.h"
#include "engine/store/key_value_store.h"
#include "game/presentation/player_settings.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// One launch: the store on the folder's file, the sound, the input and the settings.
struct Launch {
    // Members are initialised in the order declared, and the constructor relies on it: the runtime
    // must exist before services are added to it, and the settings come last so that the store,
    // audio and input are already there.
    engine::Runtime runtime;
    engine::KeyValueStore& store;
    engine::Audio& audio;
    engine::Input& input;
    game::PlayerSettings& settings;

    explicit Launch(const acre_test::TempFolder& dir)
        : store(runtime.services().emplace<engine::KeyValueStore>(dir / "save.sqlite")),
          audio(runtime.services().emplace<engine::Audio>(runtime.clock, engine::Audio::Output::Silent)),
          input(runtime.services().emplace<engine::Input>()),
          settings(runtime.services().emplace<game::PlayerSettings>(runtime)) {}

    // Hands the event to the input without running a frame, so several key changes can fall
    // between two frames. Zeroing the event first leaves the fields not set here at a known value.
    void send(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        input.handleEvent(e);
    }
    // One key change followed by one frame, in which the settings get to react to it.
    void key(SDL_Scancode code, bool down) {
        send(code, down);
        runtime.frame(1.0 / 60);
    }
};

TEST(PlayerSettings, SwitchesApplyAtOnceAreStoredUnderTheirOwnKeysAndHoldAtTheNextLaunch) {
    acre_test::TempFolder dir;
    {
        // The inner scope ends the first launch, runtime and store included, before the second
        // opens the same file.
        Launch first(dir);
        EXPECT_TRUE(first.settings.sound());
        EXPECT_TRUE(first.settings.vibration());
        EXPECT_FALSE(first.store.hasKey(game::PlayerSettings::kSoundKey)) << "nothing stored until changed";
        first.settings.setSound(false);
        EXPECT_TRUE(first.audio.muted());
        EXPECT_TRUE(first.audio.silent()->masterMute());
        first.settings.setVibration(false);
        // Vibration keeps its record in static state shared across launches, so the counts are
        // cleared before they are compared.
        engine::Vibration::resetRecord();
        engine::Vibration::vibrate(35);
        EXPECT_EQ(engine::Vibration::count(), 1) << "the request is still made";
        EXPECT_EQ(engine::Vibration::sentCount(), 0) << "and reaches no device";
        // Saved at once: another reader of the file sees it while this launch runs.
        engine::KeyValueStore reader(dir / "save.sqlite");
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(reader.getInt(game::PlayerSettings::kSoundKey, -1), 0);
        EXPECT_EQ(reader.getInt(game::PlayerSettings::kVibrationKey, -1), 0);
    }
    Launch second(dir);
    // No frame has run yet, so these values must have been read and applied while the settings
    // were being constructed.
    EXPECT_FALSE(second.settings.sound());
    EXPECT_TRUE(second.audio.muted()) << "applied at launch";
    EXPECT_FALSE(engine::Vibration::enabled());
    second.settings.setVibration(true);
    engine::Vibration::vibrate(35);
    // The count still runs from the reset in the first launch: that request was not sent, so this
    // one makes 1.
    EXPECT_EQ(engine::Vibration::sentCount(), 1);
}

TEST(PlayerSettings, EachKeyPressFlipsItsSwitchOnceHoweverLongItIsHeld) {
    acre_test::TempFolder dir;
    Launch game(dir);
    game.key(SDL_SCANCODE_M, true);
    EXPECT_FALSE(game.settings.sound());
    // These frames bring no new event while M stays down; a switch driven by the held state would
    // flip on each of them.
    for (int i = 0; i < 5; ++i) game.runtime.frame(1.0 / 60);
    EXPECT_FALSE(game.settings.sound()) << "held, not pressed again";
    // The release has to come first, so that the next key-down counts as a new press and turns the
    // sound back on.
    game.key(SDL_SCANCODE_M, false);
    game.key(SDL_SCANCODE_M, true);
    EXPECT_TRUE(game.settings.sound());
    EXPECT_FALSE(game.audio.muted());
    game.key(SDL_SCANCODE_V, true);
    EXPECT_FALSE(game.settings.vibration());
    EXPECT_TRUE(game.settings.sound()) << "each key its own switch";
    game.key(SDL_SCANCODE_V, false);
    // A tap that goes down and up between two frames.
    game.send(SDL_SCANCODE_V, true);
    // By the time the frame runs the key is up again, so looking at whether it is held would miss
    // the tap; the press itself has to be remembered until then.
    game.send(SDL_SCANCODE_V, false);
    game.runtime.frame(1.0 / 60);
    EXPECT_TRUE(game.settings.vibration());
}

}  // namespace
