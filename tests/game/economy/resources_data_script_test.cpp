/*
 * Exercises the resource catalogue through the static delegates of ResourcesDataScript, which ask
 * it for pop-up amounts, weapon messages, icons and sounds. A test builds a world holding a
 * catalogue scene, raises a delegate as game code would, then reads the pooled objects, labels or
 * audio source to see the answer. The delegates are shared by all the tests in the process, so
 * teardown destroys the world and then expects them to be empty. Pop-up tests also move the world
 * clock, since entries drift and hide by time.
 */
#include "catalogue_scene.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "game/core/delegate_script.h"
#include "game/presentation/audio_source_script.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using acre_test::CatalogueScene;
using game::ResourcesDataScript;

class Catalogue : public ::testing::Test {
protected:
    // totalSpawn sets the size of both pools. The silent audio service goes in before the scene,
    // so it already exists when the AudioSource component is added.
    void load(int totalSpawn) {
        world = std::make_unique<acre_test::TestWorld>();
        world->runtime.services().emplace<engine::Audio>(world->runtime.clock, engine::Audio::Output::Silent);
        world->load([&](engine::Scene& s) {
            scene.build(s, totalSpawn);
            source = &s.createObject("Source").addComponent<engine::AudioSource>();
        });
    }
    void TearDown() override {
        // The world goes first, so that the handlers of its scene are gone before the delegates
        // are checked. One left behind would also be called by the raises of the next test.
        world.reset();
        EXPECT_TRUE(ResourcesDataScript::SpawnAmount.empty()) << "a handler outlived its scene";
        EXPECT_TRUE(ResourcesDataScript::WeaponRequiredTextSpawn.empty());
        EXPECT_TRUE(ResourcesDataScript::ResourceHitAudioSource.empty());
        EXPECT_TRUE(ResourcesDataScript::ResourceCollectAudioSource.empty());
        EXPECT_TRUE(ResourcesDataScript::ResourceUseAudioSource.empty());
        EXPECT_TRUE(ResourcesDataScript::SingleAudioSource.empty());
        EXPECT_TRUE(ResourcesDataScript::GetResourceIcon.empty());
        EXPECT_TRUE(ResourcesDataScript::GroundBuyAmountShowD.empty());
    }
    engine::Scene& s() { return world->scene(); }
    static std::string textOf(engine::SceneObject* popup) {
        return popup->getComponent<game::ResourceAmountShowScript>()->AmountShowText->text;
    }
    static std::string iconOf(engine::SceneObject* popup) {
        return popup->getComponent<game::ResourceAmountShowScript>()->Icon->picture;
    }
    void expectAt(const engine::SceneObject& entry, const engine::SceneObject& target) {
        const glm::vec2 want = scene.projected(target);
        const glm::vec2 got = CatalogueScene::drawnPivot(s(), entry);
        EXPECT_NEAR(got.x, want.x, 0.05f);
        EXPECT_NEAR(got.y, want.y, 0.05f);
    }

    CatalogueScene scene;
    std::unique_ptr<acre_test::TestWorld> world;
    engine::AudioSource* source = nullptr;
};

TEST_F(Catalogue, CreationHidesTheTemplatesAndMakesHiddenCopiesUnderTheParent) {
    load(4);
    auto* c = scene.catalogue;
    EXPECT_FALSE(scene.amountTemplate->activeSelf());
    EXPECT_FALSE(scene.weaponTemplate->object().activeSelf());
    EXPECT_FALSE(scene.groundTemplate->activeSelf());
    ASSERT_EQ(c->TempResourcesAmountShow.size(), 4u);
    ASSERT_EQ(c->TempWeaponRequiredText.size(), 4u);
    engine::SceneObject& parent = c->ParentObject->object();
    EXPECT_EQ(parent.childCount(), 8u);
    for (int i = 0; i < 4; ++i) {
        for (engine::SceneObject* copy : {c->TempResourcesAmountShow[i], &c->TempWeaponRequiredText[i]->object()}) {
            EXPECT_EQ(copy->parent(), &parent);
            EXPECT_FALSE(copy->activeSelf());
            EXPECT_EQ(copy->localPosition, glm::vec3(0.0f));
        }
        // Each copy's script points at its own label, not the template's.
        EXPECT_EQ(c->TempResourcesAmountShow[i]->getComponent<game::ResourceAmountShowScript>()->AmountShowText,
                  c->TempResourcesAmountShow[i]->child(0)->getComponent<engine::TextLabel>());
    }
    EXPECT_EQ(ResourcesDataScript::GroundBuyAmountShowD.raise(), scene.groundTemplate);
}

TEST_F(Catalogue, APopUpShowsTheAmountAndIconWhereTheCameraSeesTheTarget) {
    load(3);
    ResourcesDataScript::SpawnAmount.raise(1, 12, scene.tree);
    engine::SceneObject* popup = scene.catalogue->TempResourcesAmountShow[0];
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(textOf(popup), "12+");
    EXPECT_EQ(iconOf(popup), "stone");
    expectAt(*popup, *scene.tree);
    EXPECT_EQ(scene.catalogue->Counter, 1);
}

TEST_F(Catalogue, PopUpsAreReusedInOrderAndAStillShownOneJumpsButKeepsItsHideTime) {
    // With two entries the counter goes 1, 0, 1 over the first three raises, so the third lands on
    // entry 0 again although it is still shown.
    load(2);
    auto& pool = scene.catalogue->TempResourcesAmountShow;
    ResourcesDataScript::SpawnAmount.raise(0, 1, scene.tree);
    ResourcesDataScript::SpawnAmount.raise(0, 2, scene.tree);
    world->runUntil(0.25);
    ResourcesDataScript::SpawnAmount.raise(1, 3, scene.rock);  // the first entry, mid-drift
    EXPECT_EQ(scene.catalogue->Counter, 1);
    EXPECT_EQ(textOf(pool[0]), "3+");
    EXPECT_EQ(iconOf(pool[0]), "stone");
    EXPECT_EQ(textOf(pool[1]), "2+");

    world->runUntil(0.7);  // past the end of the first drift: it must not drag the entry back
    expectAt(*pool[0], *scene.rock);
    // The hide time set at 0 s stays in force through the reuse at 0.25 s. A restarted timer would
    // end at 3.25 s, so the check at 3.1 s tells the two apart.
    world->runUntil(2.95);
    EXPECT_TRUE(pool[0]->activeSelf());
    world->runUntil(3.1);  // 3 s after its first showing, not after the reuse
    EXPECT_FALSE(pool[0]->activeSelf());
    EXPECT_FALSE(pool[1]->activeSelf());

    // The counter stands at 1, so this raise takes entry 1 and wraps the counter to 0, although
    // entry 0 is hidden and free as well.
    ResourcesDataScript::SpawnAmount.raise(2, 4, scene.tree);
    EXPECT_TRUE(pool[1]->activeSelf());
    EXPECT_EQ(textOf(pool[1]), "4+");
    EXPECT_EQ(scene.catalogue->Counter, 0);
}

TEST_F(Catalogue, WeaponRequiredTextsRotateAndHideThemselves) {
    load(2);
    auto& pool = scene.catalogue->TempWeaponRequiredText;
    ResourcesDataScript::WeaponRequiredTextSpawn.raise(1, scene.tree);
    EXPECT_TRUE(pool[0]->object().activeSelf());
    EXPECT_EQ(pool[0]->text, "Pickaxe level 2 needed");
    expectAt(pool[0]->object(), *scene.tree);

    world->runUntil(0.5);
    // Entry 1 is next after the first raise. The counter then wraps, so the raise after this one
    // rewrites entry 0 while it is still shown.
    ResourcesDataScript::WeaponRequiredTextSpawn.raise(2, scene.rock);
    ResourcesDataScript::WeaponRequiredTextSpawn.raise(0, scene.rock);
    EXPECT_EQ(pool[1]->text, "Pickaxe level 3 needed");
    EXPECT_EQ(pool[0]->text, "Axe needed");
    expectAt(pool[0]->object(), *scene.rock);
    EXPECT_EQ(scene.catalogue->WeaponRequiredCounter, 1);

    // Entry 0 ends at 0 + 1.5 = 1.5 s in spite of its reuse at 0.5 s. Entry 1 was first shown at
    // 0.5 s and so ends at 2.0 s.
    world->runUntil(1.6);
    EXPECT_FALSE(pool[0]->object().activeSelf()) << "1.5 s after it was first shown";
    EXPECT_TRUE(pool[1]->object().activeSelf());
    world->runUntil(2.1);
    EXPECT_FALSE(pool[1]->object().activeSelf());
}

TEST_F(Catalogue, IconLookupAndUnknownIdsWarnOnceWithoutTouchingAnything) {
    load(2);
    std::vector<std::string> warnings;
    // The sink refers to the local vector, so the previous one must be back before the test
    // returns. The checks in between are EXPECTs, which do not leave the function early.
    auto previous = engine::log::setSink([&](engine::log::Level, std::string_view m) { warnings.emplace_back(m); });
    struct Case {
        int id;
        const char* icon;
    };
    // IDs 0 and 2 are known, while 3 and -1 lie outside on either side. Asking for 3 twice shows
    // that a repeated unknown ID is not reported again.
    for (const Case c : {Case{0, "wood"}, Case{2, "metal_ore"}, Case{3, ""}, Case{-1, ""}, Case{3, ""}})
        EXPECT_EQ(ResourcesDataScript::GetResourceIcon.raise(c.id), c.icon) << c.id;
    EXPECT_EQ(ResourcesDataScript::ResourceHitAudioSource.raise(7, source), nullptr);
    ResourcesDataScript::WeaponRequiredTextSpawn.raise(9, scene.tree);
    engine::log::setSink(previous);
    EXPECT_EQ(warnings.size(), 4u) << "one per unknown ID: 3, -1, 7 and 9";
    EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(Catalogue, SoundRequestsLoadARandomClipOfTheResourceIntoTheGivenSource) {
    load(1);
    std::set<std::string> hits;
    // The clip is drawn at random, so a single call proves little. If both clips are equally
    // likely, forty draws that all give the same one have a chance of 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(ResourcesDataScript::ResourceHitAudioSource.raise(0, source), source);
        hits.insert(source->clipName());
    }
    EXPECT_EQ(hits, (std::set<std::string>{"hit_wood", "hit_stone"}));

    struct Case {
        engine::AudioSource* (*ask)(engine::AudioSource*);
        const char* clip;
    };
    // Each row expects a clip other than the one the row before left in the source, so a request
    // that loads nothing cannot pass on a stale clip.
    const Case cases[] = {
        {[](engine::AudioSource* a) { return ResourcesDataScript::ResourceCollectAudioSource.raise(0, a); }, "collect"},
        {[](engine::AudioSource* a) { return ResourcesDataScript::ResourceUseAudioSource.raise(0, a); }, "spend"},
        {[](engine::AudioSource* a) { return ResourcesDataScript::SingleAudioSource.raise(a); }, "build"},
        {[](engine::AudioSource* a) { return ResourcesDataScript::ResourceHitAudioSource.raise(1, a); }, "hit_stone"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ask(source), source);
        EXPECT_EQ(source->clipName(), c.clip);
    }
    // Resource 1 has no collect clips: no source comes back, so the stale clip is not replayed.
    EXPECT_EQ(ResourcesDataScript::ResourceCollectAudioSource.raise(1, source), nullptr);
    EXPECT_EQ(ResourcesDataScript::ResourceHitAudioSource.raise(0, nullptr), nullptr);
}

TEST_F(Catalogue, AHitSoundTravelsFromTheRouterThroughTheCatalogueToTheSilentOutput) {
    world = std::make_unique<acre_test::TestWorld>();
    auto& audio = world->runtime.services().emplace<engine::Audio>(world->runtime.clock, engine::Audio::Output::Silent);
    world->load([&](engine::Scene& sc) {
        scene.build(sc, 1);
        auto& sounds = sc.createObject("Sounds");
        auto& router = sounds.addComponent<game::AudioSourceScript>();
        for (const char* n : {"Hit0", "Hit1"})
            router.ResourcesHitAudioSource.push_back(&sc.createObject(n, &sounds).addComponent<engine::AudioSource>());
    });
    // The router hands out its two sources in turn, so three hits use Hit0, Hit1 and Hit0. The
    // catalogue then loads a clip for the ID into that source.
    for (int id : {0, 1, 1}) {
        engine::AudioSource* hit = game::DelegateScript::resourceshitaudiosource.raise();
        hit = ResourcesDataScript::ResourceHitAudioSource.raise(id, hit);
        if (hit) hit->play();
    }
    const auto& plays = audio.silent()->plays();
    ASSERT_EQ(plays.size(), 3u);
    // The clip of the first play is left unchecked because resource 0 has two to draw from.
    // Resource 1 has only hit_stone.
    EXPECT_EQ(plays[1].clip, "hit_stone");
    EXPECT_EQ(plays[1].source, "Sounds/Hit1");
    EXPECT_EQ(plays[2].source, "Sounds/Hit0");
}

TEST_F(Catalogue, ADisabledCatalogueAnswersNothing) {
    load(2);
    scene.catalogue->setEnabled(false);
    EXPECT_EQ(ResourcesDataScript::GetResourceIcon.raise(0), "");
    ResourcesDataScript::SpawnAmount.raise(0, 5, scene.tree);
    EXPECT_FALSE(scene.catalogue->TempResourcesAmountShow[0]->activeSelf());
    scene.catalogue->setEnabled(true);
    // Enabling again must leave exactly one handler. A second one would run as well at each raise.
    EXPECT_EQ(ResourcesDataScript::GetResourceIcon.size(), 1u);
    EXPECT_EQ(ResourcesDataScript::GetResourceIcon.raise(0), "wood");
}

TEST_F(Catalogue, MissingTemplatesLeaveEmptyPoolsThatShowNothing) {
    world = std::make_unique<acre_test::TestWorld>();
    std::vector<std::string> warnings;
    auto previous = engine::log::setSink([&](engine::log::Level, std::string_view m) { warnings.emplace_back(m); });
    world->load([&](engine::Scene& sc) {
        scene.build(sc, 3);
        // Cleared inside the load callback, before the catalogue makes its copies, so both pools
        // end up empty.
        scene.catalogue->ShowAmountText = nullptr;
        scene.catalogue->WeaponLevelRequiredText = nullptr;
    });
    // Six requests against empty pools must not index into them, and they must not log each time:
    // two warnings are expected in all.
    for (int i = 0; i < 3; ++i) {
        ResourcesDataScript::SpawnAmount.raise(0, 1, scene.tree);
        ResourcesDataScript::WeaponRequiredTextSpawn.raise(0, scene.tree);
    }
    engine::log::setSink(previous);
    EXPECT_TRUE(scene.catalogue->TempResourcesAmountShow.empty());
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
