// Each world plays the music and its own sound of place from its start, each once, as a loop that
// keeps playing (on sources like any other, so the player's sound switch silences them too).
#include "engine/audio/audio_source.h"
#include "world_scene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(WorldSoundscape, EachWorldLoopsTheMusicAndItsOwnAmbienceFromItsStart) {
    const std::map<std::string, std::string> ambience = {
        {"Tutorial", "ambience_meadow"}, {"Orchard", "ambience_orchard"}, {"Highlands", "ambience_highlands"}};
    for (const auto& [name, clip] : ambience) {
        SCOPED_TRACE(name);
        acre_test::WorldScene w(name);
        w.runFor(30.0);
        EXPECT_EQ(w.plays("music", true), 1);
        EXPECT_EQ(w.plays(clip, true), 1);
        for (const char* source : {"Soundscape/Music", "Soundscape/Ambience"})
            EXPECT_TRUE(w.at(source).getComponent<engine::AudioSource>()->isPlaying()) << source << " still playing";
    }
}

}  // namespace
