// Every world as its scene file sets it up: the catalogue, the counts, the sound router and the
// pools are all there and built, with nothing shown before the player gathers anything.
#include "app/game_session.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/picture_library.h"
#include "game/economy/convert_resource.h"
#include "game/economy/pooling_data.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resource_data.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/resources_health_data.h"
#include "game/economy/resources_health_script.h"
#include "game/presentation/audio_source_script.h"
#include "game/stations/convert_item_move_script.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Counts the components of type T the scene visits and hands back the last one met. A wrong count
// is only a non-fatal failure, so with none in the scene the result is null and callers have to
// assert on it before use.
template <class T>
T* only(engine::Scene& scene) {
    T* found = nullptr;
    int n = 0;
    scene.forEachComponent<T>([&](T& c) {
        found = &c;
        ++n;
    });
    EXPECT_EQ(n, 1) << "one per world";
    return found;
}

// A pool holds `size` copies, all hidden, all under `parent`, none of them the template.
void expectPool(const std::vector<engine::SceneObject*>& list, int size, const engine::SceneObject* original,
                const engine::SceneObject* parent, const std::string& what) {
    // Rules out a pool configured for 0 copies, which would otherwise match an empty list and pass
    // without checking anything. A failed ASSERT leaves just this helper; the calling test carries
    // on with its next pool.
    ASSERT_GT(size, 0) << what;
    ASSERT_EQ(static_cast<int>(list.size()), size) << what;
    // The set drops repeated pointers: five entries with one object listed twice leave 4 in the
    // set against 5 in the list.
    std::set<const engine::SceneObject*> distinct(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), list.size()) << what;
    for (const engine::SceneObject* copy : list) {
        ASSERT_TRUE(copy) << what;
        EXPECT_NE(copy, original) << what;
        EXPECT_EQ(copy->parent(), parent) << what;
        EXPECT_FALSE(copy->activeSelf()) << what << " starts hidden";
    }
}

// A headless session on a fresh save, in `sceneName` after its first frame.
struct FreshWorld {
    // Has to stay above `session`: members are built in declaration order and destroyed in
    // reverse, so the folder exists when the options read its path and outlasts the session that
    // saves into it.
    acre_test::TempFolder dir;
    app::GameSession session;

    explicit FreshWorld(const char* sceneName) : session(headless(dir)) {
        runtime().loadSceneNow(sceneName);
        runtime().frame(1.0 / 60.0);
    }
    engine::Runtime& runtime() { return session.runtime(); }
    engine::Scene& scene() { return *runtime().scene(); }

private:
    // Static because it runs in the constructor's initializer list, before `session` exists; it
    // works only from the folder passed in.
    static app::Options headless(const acre_test::TempFolder& saveDir) {
        app::Options options;
        options.headless = true;
        options.saveDir = saveDir.path().string();
        return options;
    }
};

struct WorldCase {
    const char* scene;
    // Goes in front of a resource's save name to form its store key, so world 1 and "Metal" give
    // "1Metal".
    int world;  // its number
};
// GoogleTest finds this through argument-dependent lookup, so it has to share a namespace with
// WorldCase. Failures then show the scene's name rather than the struct's raw bytes.
void PrintTo(const WorldCase& c, std::ostream* os) { *os << c.scene; }

struct WorldEconomy : ::testing::TestWithParam<WorldCase> {};

TEST_P(WorldEconomy, LoadsWithItsCatalogueRouterCountersAndEveryPoolBuilt) {
    const auto [sceneName, world] = GetParam();
    FreshWorld fresh(sceneName);
    engine::Runtime& runtime = fresh.runtime();
    engine::Scene& scene = fresh.scene();
    ASSERT_EQ(scene.name(), sceneName);

    auto* catalogue = only<game::ResourcesDataScript>(scene);
    ASSERT_TRUE(catalogue);
    const auto& entries = catalogue->resourceData;
    // Fatal, since `entries[2]` is read further down without a bounds check.
    ASSERT_GE(entries.size(), 6u);
    std::set<std::string> saveNames;
    for (const auto& e : entries) {
        ASSERT_TRUE(e.resourceData) << e.ResourceName;
        const game::ResourceData& d = *e.resourceData;
        saveNames.insert(d.ResourcesSaveName);
        EXPECT_TRUE(engine::PictureLibrary::shared().find(d.Icon)) << e.ResourceName << " icon " << d.Icon;
        EXPECT_FALSE(d.WeaponRequiredText.empty()) << e.ResourceName;
        EXPECT_FALSE(d.ResourcesHitSound.empty()) << e.ResourceName;
        EXPECT_FALSE(d.ResourceCollectSound.empty()) << e.ResourceName;
        EXPECT_FALSE(d.ResourceUseSound.empty()) << e.ResourceName;
    }
    // Two resources sharing a save name would also share one store key and so one count; the set
    // would then be smaller than the catalogue.
    EXPECT_EQ(saveNames.size(), entries.size()) << "save names tell the stored counts apart";
    // The position matters as well as the name: resources are also picked by index, as the food
    // test below does with 4 for raw meat.
    EXPECT_EQ(entries[2].resourceData->ResourcesSaveName, "Metal");
    EXPECT_EQ(static_cast<int>(catalogue->TempResourcesAmountShow.size()), catalogue->TotalSpawn);
    EXPECT_EQ(static_cast<int>(catalogue->TempWeaponRequiredText.size()), catalogue->TotalSpawn);
    EXPECT_TRUE(catalogue->GroundBuildSound);

    // Nothing gathered yet: every count of a fresh save is 0, so no counter (and no row) shows.
    auto* counts = only<game::ResourcesCurrencyScript>(scene);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->TempData, 0);
    EXPECT_EQ(counts->saveresourcesshowscript.size(), entries.size());
    auto& store = runtime.services().get<engine::KeyValueStore>();
    // The default of 0 means a key never written passes just like a stored 0.
    for (const auto& e : entries)
        EXPECT_EQ(store.getInt(std::to_string(world) + e.resourceData->ResourcesSaveName, 0), 0);
    ASSERT_TRUE(counts->SpawnParent);
    EXPECT_FALSE(counts->SpawnParent->object().activeSelf());

    auto* router = only<game::AudioSourceScript>(scene);
    ASSERT_TRUE(router);
    EXPECT_TRUE(router->SingleAudioSource);
    EXPECT_TRUE(router->UpgradeWeaponSoundEffect);
    EXPECT_GE(router->ResourcesHitAudioSource.size(), 4u);
    EXPECT_GE(router->ResourcesCollectAudioSource.size(), 4u);
    EXPECT_GE(router->ResourcesUseAudioSource.size(), 4u);

    auto* pools = only<game::PoolingScript>(scene);
    ASSERT_TRUE(pools);
    ASSERT_EQ(pools->tempspawneffectdatastore.size(), entries.size()) << "one pool entry per resource";
    int withFood = 0;
    for (const auto& entry : pools->tempspawneffectdatastore) {
        // The labels given to expectPool are the same for every resource, so the trace adds which
        // entry a failure belongs to.
        SCOPED_TRACE(entry.ResourceName);
        ASSERT_TRUE(entry.poolingdata);
        ASSERT_TRUE(entry.ResourceParent);
        const game::PoolingData& p = *entry.poolingdata;
        expectPool(p.ParticleStoreObject, p.TotalSpawn, p.ParticleObject, entry.ResourceParent, "drop flights");
        expectPool(p.CollectedItemStoreObject, p.TotalCollectedItem, p.CollectedItemObject, entry.ResourceParent,
                   "spent items");
        expectPool(p.HitEffectParticleStoreObject, p.TotalHitEffectParticle, p.HitEffectParticle,
                   entry.ResourceParent, "hit effects");
        // Entries without a convertible item have a null pointer here and skip these two pools.
        // The count keeps that skip honest: were the pointers all null, `withFood` would stay 0
        // and miss the 3 expected after the loop.
        if (const game::ConvertResource* c = p.convertResource) {
            ++withFood;
            expectPool(c->ConvertResourcesStoreObject, c->TotalConveryResourcesSpawn, c->ConvertResourcesObject,
                       entry.ResourceParent, "converted items");
            expectPool(c->GrabbingStoreObject, c->GrabbingParticleTotalSpawn, c->GrabbingItem, entry.ResourceParent,
                       "pick-up effects");
        }
    }
    EXPECT_EQ(withFood, 3) << "apple, raw and cooked meat";
    // The apples' pool belongs to the script itself rather than to a resource entry, and has a
    // parent of its own.
    expectPool(pools->AppleItemStoreObject, pools->TotalAppleSpawn, pools->AppleObject, pools->AppleSpawnParent,
               "apples");
}

// The food templates with the world's real physics: a knocked-off apple and a creature's meat
// drop both come down onto the ground and stay there to be picked up.
TEST(WorldEconomyFood, LooseApplesAndDroppedMeatLandOnTheGround) {
    FreshWorld fresh("Orchard");
    engine::Runtime& runtime = fresh.runtime();
    engine::Scene& scene = fresh.scene();

    // Both points lie above the 0.3 height limit checked at the end, so food left hanging at
    // either one fails the test.
    auto& high = scene.createObject("High");
    high.setPosition({3.0f, 2.5f, 4.0f});
    auto& low = scene.createObject("Low");
    low.setPosition({3.5f, 1.0f, 5.0f});
    game::PoolingScript::AppleSpawnFunction.raise(&high);
    const std::vector<engine::SceneObject*> path{&high, &low};
    constexpr int kRawMeat = 4;
    game::PoolingScript::ConvertResourceSpawnFunction.raise(kRawMeat, &high, path, nullptr);

    auto* pools = only<game::PoolingScript>(scene);
    ASSERT_TRUE(pools);
    // Relies on a fresh pool handing out its first copy first; the two activeSelf assertions below
    // confirm that these are the copies just spawned.
    engine::SceneObject* apple = pools->AppleItemStoreObject.at(0);
    engine::SceneObject* meat = pools->tempspawneffectdatastore.at(kRawMeat).poolingdata->convertResource
                                    ->ConvertResourcesStoreObject.at(0);
    ASSERT_TRUE(apple->activeSelf());
    ASSERT_TRUE(meat->activeSelf());
    // 240 frames of 1/60 s give the food 4 simulated seconds to fall and settle.
    for (int i = 0; i < 4 * 60; ++i) runtime.frame(1.0 / 60.0);

    for (engine::SceneObject* food : {apple, meat}) {
        SCOPED_TRACE(food->name);
        EXPECT_TRUE(food->activeSelf());
        EXPECT_GT(food->position().y, -0.05f) << "not through the floor";
        EXPECT_LT(food->position().y, 0.3f) << "on the ground";
    }
    auto* move = meat->getComponent<game::ConvertItemMoveScript>();
    // The meat's tag is checked on the object holding its trigger box, while the apple's is
    // checked on the apple itself.
    ASSERT_TRUE(move && move->boxcolliderTrigger);
    EXPECT_TRUE(move->boxcolliderTrigger->enabled()) << "can be picked up";
    EXPECT_EQ(move->boxcolliderTrigger->object().tag, "CollectFood");
    EXPECT_EQ(apple->tag, "CollectFood");
}

// The pop-up copies of the worlds' own template (a prefab's, never shown in a scene) grow from
// nothing at their first showing as at every later one.
TEST(WorldEconomyPopUp, TheFirstShowingOfTheWorldsPopUpGrowsFromNothing) {
    FreshWorld fresh("Tutorial");
    auto* catalogue = only<game::ResourcesDataScript>(fresh.scene());
    ASSERT_TRUE(catalogue);
    ASSERT_FALSE(catalogue->TempResourcesAmountShow.empty());
    engine::SceneObject* first = catalogue->TempResourcesAmountShow[0];
    game::ResourcesDataScript::SpawnAmount.raise(0, 3, fresh.scene().find("Player"));
    ASSERT_TRUE(first->activeSelf());
    // Three frames are 0.05 s, when the scale must have left 0 but still be under 0.6. The 20
    // further frames bring it to about 0.38 s, by which time it must be exactly full size.
    for (int i = 0; i < 3; ++i) fresh.runtime().frame(1.0 / 60.0);
    EXPECT_GT(first->localScale.x, 0.0f);
    EXPECT_LT(first->localScale.x, 0.6f) << "growing, not shown whole at once";
    for (int i = 0; i < 20; ++i) fresh.runtime().frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(first->localScale.x, 1.0f);
}

// The shipped old tree takes 2 health a hit, yet shows its stages one after the other: stepping
// by its per-hit amount would skip stages and end with none shown on a standing tree.
TEST(WorldEconomyHarvest, TheOldTreeShowsEveryStageInTurnUntilItIsGone) {
    FreshWorld fresh("Tutorial");
    engine::SceneObject* tree = fresh.scene().find("Props/OldOak");
    ASSERT_TRUE(tree);
    auto* health = tree->getComponent<game::ResourcesHealthScript>();
    ASSERT_TRUE(health && health->resourcehealthdata);
    // Pins the case under test: at 1 health a hit, stepping by the hit amount and stepping one
    // stage at a time would look the same.
    ASSERT_EQ(health->resourcehealthdata->HealthDetect, 2);
    // Gives the index of the single active part, -1 when none is active and -2 when several are.
    // With parts 0 and 2 active, `stage` goes from -1 to 0 and then to -2, where further active
    // parts leave it.
    auto shownStage = [&] {
        int stage = -1;
        for (std::size_t i = 0; i < health->BodyParts.size(); ++i)
            if (health->BodyParts[i]->activeSelf()) stage = stage == -1 ? static_cast<int>(i) : -2;
        return stage;
    };
    std::vector<int> shown{shownStage()};
    // The cap of 40 hits ends the loop even if the hits never bring the health down; the last
    // check of the test then fails.
    for (int hit = 0; hit < 40 && health->tempHealth > 0; ++hit) {
        tree->sendMessage("GetWeaponLevel", 1);
        tree->sendMessage("GetHit", 1);
        fresh.runtime().frame(1.0 / 60.0);
        const int stage = shownStage();
        // The hit that finishes the tree is left out, because the used-up part may show from then
        // on.
        if (health->tempHealth > 0) {
            ASSERT_GE(stage, 0) << "exactly one stage shows while it stands, after hit " << hit;
            // Hits that leave the stage unchanged add nothing, so 0, 0, 1, 1, 2 is recorded as 0,
            // 1, 2. A skipped stage or a step back still shows up in the comparison below.
            if (shown.empty() || shown.back() != stage) shown.push_back(stage);
        }
    }
    // The last body part is the used-up one, so four parts would give an expected 0, 1, 2.
    std::vector<int> inTurn(health->BodyParts.size() - 1);
    for (std::size_t i = 0; i < inTurn.size(); ++i) inTurn[i] = static_cast<int>(i);
    EXPECT_EQ(shown, inTurn) << "each stage but the used-up one, one after the other";
    EXPECT_LE(health->tempHealth, 0);
}

// The lambda names each case after its scene. GoogleTest needs these suffixes to be unique and
// made of letters, digits or underscores, so a world added here needs such a scene name, along
// with the number its store keys start with.
INSTANTIATE_TEST_SUITE_P(Worlds, WorldEconomy,
                         ::testing::Values(WorldCase{"Tutorial", 1}, WorldCase{"Orchard", 2},
                                           WorldCase{"Highlands", 3}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
