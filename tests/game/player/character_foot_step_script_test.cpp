/*
 * Follows a footstep from the ground to the audio output. A probe on the player finds the ground
 * below and writes the material's name into the sound script; the step and food methods then look
 * up clips by that name or by an id and play them. The audio service has silent output and records
 * its plays, which played() reads and clears. A test calls load() first, may move the player with
 * materialAt(), and then triggers a sound.
 */
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "game/player/character_foot_step_script.h"
#include "game/player/character_sound_script.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

engine::AudioClip* clip(const char* name) {
    engine::AudioClip* c = engine::ClipLibrary::shared().find(name);
    // A missing clip stops the test here with its name, instead of putting a null into a clip
    // list.
    if (!c) throw std::runtime_error(std::string("no clip ") + name);
    return c;
}

// Three 2 x 2 squares of ground along x (-3..-1, -1..1, 1..3): grass, sand, and one whose
// triangles lie in no sub-mesh; a box ground further on at x 4..6.
struct FootStepTest : ::testing::Test {
    acre_test::TestWorld world;
    engine::Audio* audio = nullptr;
    engine::SceneObject* player = nullptr;
    game::CharacterSoundScript* sound = nullptr;

    FootStepTest() { audio = &world.runtime.services().emplace<engine::Audio>(world.runtime.clock, engine::Audio::Output::Silent); }

    static engine::TriangleMesh ground() {
        engine::TriangleMesh m;
        for (int square = 0; square < 3; ++square) {
            const float x = -3.0f + 2.0f * static_cast<float>(square);
            // Taken before the insert, v is the index of the square's first corner: 0, 4, then 8.
            const int v = static_cast<int>(m.vertices.size());
            m.vertices.insert(m.vertices.end(), {{x, 0, -1}, {x, 0, 1}, {x + 2, 0, 1}, {x + 2, 0, -1}});
            m.triangles.insert(m.triangles.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        // An entry is a name, a first index and a count, at six indices a square: grass covers 0
        // to 5 and sand 6 to 11, which leaves 12 to 17, the third square, without a name.
        m.subMeshes = {{"grass", 0, 6}, {"sand", 6, 6}};
        return m;
    }

    void load() {
        world.load([this](engine::Scene& s) {
            auto& floor = s.createObject("Ground");
            floor.layer = 8;
            floor.addComponent<engine::MeshCollider>().mesh = ground();
            auto& box = s.createObject("BoxGround");
            box.layer = 8;
            // The box is 1 high, so a centre at -0.5 puts its top level with the mesh at y 0.
            box.localPosition = {5, -0.5f, 0};
            box.addComponent<engine::BoxCollider>().size = {2, 1, 2};

            player = &s.createObject("Player");
            sound = &player->addComponent<game::CharacterSoundScript>();
            sound->footstepsoundclass = {{"grass", {clip("step_grass"), clip("step_grass_2")}}, {"sand", {clip("step_sand")}}};
            sound->FootStep1audioSource = &s.createObject("Foot1", player).addComponent<engine::AudioSource>();
            sound->FootStep2audioSource = &s.createObject("Foot2", player).addComponent<engine::AudioSource>();
            sound->ResourceAudioSource = &s.createObject("Mouth", player).addComponent<engine::AudioSource>();
            // Id 5 is listed twice so that one call matches two entries; id 3 is left out so that
            // a call matches none.
            sound->resourcesound = {{4, {clip("eat")}}, {5, {clip("eat")}}, {5, {clip("drink")}}};
            auto& probe = player->addComponent<game::CharacterFootStepScript>();
            probe.chracterSoundScript = sound;
            probe.layermask = 1 << 8;
        });
    }
    // Stands the player at x and lets the probe run one frame.
    std::string materialAt(float x) {
        player->localPosition = {x, 0, 0};
        world.frame();
        return sound->MaterialName;
    }
    // The clips played since the last call, as "source:clip".
    std::vector<std::string> played() {
        std::vector<std::string> out;
        // The source is a path, of which the part after the last slash is kept. Without a slash,
        // npos + 1 wraps to 0 and the whole name stays.
        for (const auto& p : audio->silent()->plays()) out.push_back(p.source.substr(p.source.rfind('/') + 1) + ":" + p.clip);
        audio->silent()->clearPlays();
        return out;
    }
};

TEST_F(FootStepTest, TheMaterialComesFromTheSubMeshOfTheTriangleUnderTheFoot) {
    load();
    sound->FirstFootStep();
    EXPECT_TRUE(played().empty()) << "no step sounds before the first ground hit";

    EXPECT_EQ(materialAt(-2.5f), "grass");
    // The square's diagonal runs along z = x + 2, so at z 0 the point -2.5 falls in the first
    // triangle and -1.5 in the second.
    EXPECT_EQ(materialAt(-1.5f), "grass") << "second triangle of the square";
    sound->FirstFootStep();
    const auto step = played();
    ASSERT_EQ(step.size(), 1u);
    // Grass has two clips and either may be picked, so the test accepts both names but insists on
    // a single play.
    EXPECT_TRUE(step[0] == "Foot1:step_grass" || step[0] == "Foot1:step_grass_2") << step[0];

    EXPECT_EQ(materialAt(0.0f), "sand") << "the next frame on new ground";
    player->sendMessage("SecondFootStep", 0);  // as the run clip calls it
    EXPECT_EQ(played(), (std::vector<std::string>{"Foot2:step_sand"}));

    // A triangle in no sub-mesh, a box ground and no ground at all keep the last material.
    for (float x : {2.0f, 5.0f, 30.0f}) EXPECT_EQ(materialAt(x), "sand") << "at x " << x;
}

TEST_F(FootStepTest, AGroundWithoutFootstepsAndAFoodWithoutSoundPlayNothing) {
    load();
    // Set by hand with no frame run afterwards, so the probe cannot overwrite it.
    sound->MaterialName = "snow";
    sound->FirstFootStep();
    sound->DrinkSoundFunction(3);
    EXPECT_TRUE(played().empty());

    sound->DrinkSoundFunction(4);
    EXPECT_EQ(played(), (std::vector<std::string>{"Mouth:eat"}));
    sound->DrinkSoundFunction(5);
    EXPECT_EQ(played(), (std::vector<std::string>{"Mouth:eat", "Mouth:drink"})) << "each match restarts the source";
}

}  // namespace
