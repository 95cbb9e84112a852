/*
 * These tests feed small JSON documents to an AssetLibrary, resolve them, and read the typed
 * records back by name. Documents are added first and resolved together, after which clip names
 * and asset names have become pointers. Problems are collected in the library's error list, so a
 * test has to look there before it relies on a record.
 */
#include "engine/audio/clip_library.h"
#include "engine/content/asset_library.h"
#include "engine/core/runtime.h"
#include "game/economy/pooling_data.h"
#include "game/economy/resource_data.h"
#include "game/economy/resources_health_data.h"
#include "game/economy/scale_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The resources' data files as content writes them: clips by name, assets referring to assets,
// and every field left out keeping its default.
TEST(ResourceRecords, DataFilesLoadWithClipNamesAssetReferencesAndDefaults) {
    // The library is built on the runtime, so the runtime is declared first and destroyed last.
    engine::Runtime runtime;
    engine::AssetLibrary lib(runtime);
    lib.addAssetDocument(json::parse(R"({"class": "ResourceData", "fields": {
        "Icon": "wood", "ResourcesSaveName": "Wood",
        "ResourcesHitSound": ["hit_wood", "hit_stone"], "ResourceCollectSound": ["collect"]}})"),
                         "data/Wood.json", "Wood");
    // The keys in a document must match the C++ field names letter for letter, unusual spellings
    // included.
    lib.addAssetDocument(json::parse(R"({"class": "ConvertResource", "fields": {"TotalConveryResourcesSpawn": 5}})"),
                         "data/CookedMeat.json", "CookedMeat");
    // convertResource is given as the name of another asset and becomes a pointer to that record.
    lib.addAssetDocument(
        json::parse(R"({"class": "PoolingData", "fields": {"TotalSpawn": 7, "convertResource": "CookedMeat"}})"),
                         "data/MeatPool.json", "MeatPool");
    lib.addAssetDocument(json::parse(R"({"class": "ResourcesHealthData", "fields": {"ResourceID": 2, "Health": 6}})"),
                         "data/Metal.json", "Metal");
    lib.addAssetDocument(json::parse(R"({"class": "ScaleData"})"), "data/Pop.json", "Pop");
    lib.resolveAssets();
    // The message reads the first error, which is fine because gtest evaluates it only when the
    // assertion fails, that is, when the list is not empty.
    ASSERT_TRUE(lib.errors().empty()) << lib.errors().front().message;

    auto* wood = lib.find<game::ResourceData>("Wood");
    ASSERT_NE(wood, nullptr);
    ASSERT_EQ(wood->ResourcesHitSound.size(), 2u);
    // Both sides must be the same clip object from the shared library, not just clips of equal
    // name.
    EXPECT_EQ(wood->ResourcesHitSound[1], engine::ClipLibrary::shared().find("hit_stone"));
    EXPECT_EQ(wood->ResourceCollectSound[0]->name(), "collect");

    auto* pool = lib.find<game::PoolingData>("MeatPool");
    ASSERT_NE(pool, nullptr);
    // The reference leads to the very record that find returns, so a change to CookedMeat is seen
    // by every pool that refers to it.
    EXPECT_EQ(pool->convertResource, lib.find<game::ConvertResource>("CookedMeat"));
    EXPECT_EQ(pool->TotalSpawn, 7);
    // The document sets only TotalSpawn and convertResource, so this and the next value come from
    // the defaults in the class. Changing a default changes each data file that leaves the field
    // out.
    EXPECT_EQ(pool->TotalCollectedItem, 500);
    EXPECT_EQ(pool->TotalHitEffectParticle, 10);
    EXPECT_EQ(pool->convertResource->TotalConveryResourcesSpawn, 5);
    EXPECT_EQ(pool->convertResource->GrabbingParticleTotalSpawn, 20);

    auto* metal = lib.find<game::ResourcesHealthData>("Metal");
    ASSERT_NE(metal, nullptr);
    EXPECT_EQ(metal->Health, 6);
    // Only ResourceID and Health were written; the remaining values here are defaults.
    EXPECT_EQ(metal->HealthDetect, 1);
    EXPECT_EQ(metal->WeaponLevelRequired, 1);
    EXPECT_TRUE(metal->RegenerationCheck);
    EXPECT_FLOAT_EQ(metal->RegenerateT_Delay, 15.0f);
    EXPECT_EQ(metal->AfterHitRegenerate, 2);

    auto* pop = lib.find<game::ScaleData>("Pop");
    ASSERT_NE(pop, nullptr);
    // This document has no fields object at all, which is valid and gives a record made of
    // defaults.
    EXPECT_EQ(pop->ScaleUp, glm::vec3(1.1f, 1.3f, 1.1f));
    EXPECT_EQ(pop->DefaultScale, glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(pop->ScaleDuration, 0.15f);
}

TEST(ResourceRecords, AnUnknownClipNameIsAContentError) {
    engine::Runtime runtime;
    engine::AssetLibrary lib(runtime);
    lib.addAssetDocument(json::parse(R"({"class": "ResourceData", "fields": {"ResourcesHitSound": ["no_such_clip"]}})"),
                         "data/Bad.json", "Bad");
    lib.resolveAssets();
    // Exactly one error is expected, so a single bad name must not be reported twice.
    ASSERT_EQ(lib.errors().size(), 1u);
    EXPECT_NE(lib.errors()[0].message.find("no_such_clip"), std::string::npos);
}

}  // namespace
