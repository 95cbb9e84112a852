/*
 * Tests loading scenes, prefabs and data assets from JSON into engine objects, along with the
 * messages that faulty content produces. JSON texts go into a temporary content folder, an asset
 * library reads that folder, and the scene loader then builds a scene from it while gathering
 * errors in a list. The helper Loaded runs those steps in order, so a test can go straight to
 * looking up objects by path. The last test checks the conversion between Euler angles and
 * quaternions on its own.
 */
#include "content_test_classes.h"

#include "engine/content/asset_library.h"
#include "engine/content/euler_angles.h"
#include "engine/content/scene_loader.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace {

using content_test::Catalogue;
using content_test::Holder;
using content_test::Other;
using content_test::TempContent;

const char* kCatalogue = R"({"class": "Catalogue", "name": "Wood", "fields": {"Count": 4, "next": "Stone", "prefab": {"prefab": "Crate"}}})";
// Has no name of its own, so the asset is found under its file name, Stone.
const char* kStone = R"({"class": "Catalogue", "fields": {"Count": 9}})";
// Lid's Holder names Lid as its partner, a path that has to resolve inside whichever instance the
// prefab is placed in.
const char* kCrate = R"({"name": "Crate", "tag": "Box", "components": [{"class": "Other", "fields": {"Value": 1}}],
    "children": [{"name": "Lid", "components": [{"class": "Holder", "fields": {"target": ".", "partner": "Lid"}}]}]})";

// Player refers to World/Gate, which comes later in the text, and Gate's Holder refers back to
// Player. No building order satisfies both, so references have to be resolved once both objects
// exist. The partner field appears in two forms, as an object path with a class and as a bare
// path.
const char* kWorld = R"({"objects": [
  {"name": "Player", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "components": [
     {"class": "Holder", "fields": {
        "Amount": 7, "Speed": 2.5, "Flag": true, "Label": "hi", "Size": [3, 4], "Offset": [1, 0, -1],
        "Turn": [0, 0, 90], "Curve": "OutBounce", "target": "World/Gate",
        "partner": {"object": "World/Gate", "class": "Holder"}, "catalogue": "Wood",
        "Slots": [{"count": 2, "point": "World"}, {"count": 5, "point": null}],
        "Catalogues": ["Wood", "Stone"]}}
   ]},
  {"name": "World", "active": false, "children": [
     {"name": "Gate", "components": [{"class": "Other"}, {"class": "Holder", "enabled": false, "fields": {"partner": "Player"}}]},
     {"prefab": "Crate", "name": "Crate1", "position": [5, 0, 0],
      "overrides": [{"path": "Lid", "tag": "Top", "components": [{"class": "Holder", "fields": {"Amount": 3, "target": "Player"}}]}]}
  ]}
]})";

// Member order matters: scene is built from runtime in the initialiser list, so runtime must be
// declared first, and on destruction the scene goes before the runtime. assets points at a service
// held by the runtime and is set in the constructor body.
struct Loaded {
    TempContent content;
    engine::Runtime runtime;
    engine::AssetLibrary* assets;
    engine::ContentErrors errors;
    engine::Scene scene;

    explicit Loaded(std::map<std::string, std::string> files, const std::string& name = "World")
        : content(files), scene(runtime, name) {
        assets = &runtime.services().emplace<engine::AssetLibrary>(runtime);
        assets->load(content.dir());
        // Starts from the errors found while reading the folder; loadScene adds its own, so a test
        // sees both kinds in one list.
        errors = assets->errors();
        engine::SceneLoader::loadScene(*assets, name, scene, errors);
    }
    // Returns the first object whose full path matches, inactive ones included, or null. The walk
    // goes on after a hit, so the check of hit keeps a later object with the same path from
    // replacing it.
    engine::SceneObject* at(std::string_view path) {
        engine::SceneObject* hit = nullptr;
        scene.forEachObject([&](engine::SceneObject& o) { if (!hit && o.path() == path) hit = &o; });
        return hit;
    }
};

std::string allErrors(const engine::ContentErrors& errors) {
    std::string s;
    for (const auto& e : errors) s += e.text() + "\n";
    return s;
}

TEST(SceneLoader, RoundTripOfObjectsFieldsReferencesAndPrefabs) {
    Loaded w(std::map<std::string, std::string>{{"scenes/World.json", kWorld}, {"data/Wood.json", kCatalogue}, {"data/Stone.json", kStone},
              {"prefabs/Crate.json", kCrate}});
    ASSERT_TRUE(w.errors.empty()) << allErrors(w.errors);

    auto* player = w.at("Player");
    auto* gate = w.at("World/Gate");
    auto* crate = w.at("World/Crate1");
    ASSERT_TRUE(player && gate && crate);
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(player->layer, 8);
    EXPECT_EQ(player->localPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(player->localScale, glm::vec3(2));
    // Compares what the rotation does to a vector, since a quaternion and its negative describe
    // the same turn. 90 degrees about y takes +x to -z; for Turn below, 90 degrees about z takes
    // +x to +y.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(player->localRotation * glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), 1e-5f)));
    EXPECT_FALSE(w.at("World")->activeSelf());

    auto* h = player->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Amount, 7);
    EXPECT_FLOAT_EQ(h->Speed, 2.5f);
    EXPECT_TRUE(h->Flag);
    EXPECT_EQ(h->Label, "hi");
    EXPECT_EQ(h->Size, glm::vec2(3, 4));
    EXPECT_EQ(h->Offset, glm::vec3(1, 0, -1));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(h->Turn * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), 1e-5f)));
    EXPECT_EQ(h->Curve, engine::Ease::OutBounce);
    EXPECT_EQ(h->target, gate);
    EXPECT_EQ(h->partner, gate->getComponent<Holder>());
    ASSERT_EQ(h->Slots.size(), 2u);
    EXPECT_EQ(h->Slots[0].count, 2);
    EXPECT_EQ(h->Slots[0].point, w.at("World"));
    EXPECT_EQ(h->Slots[1].point, nullptr);
    EXPECT_FALSE(gate->getComponent<Holder>()->enabled());
    EXPECT_EQ(gate->getComponent<Holder>()->partner, h);

    // Data assets: named by field or by file, references between them, shared pointers.
    auto* wood = w.assets->find<Catalogue>("Wood");
    auto* stone = w.assets->find<Catalogue>("Stone");
    ASSERT_TRUE(wood && stone);
    EXPECT_EQ(h->catalogue, wood);
    EXPECT_EQ(h->Catalogues, (std::vector<Catalogue*>{wood, stone}));
    EXPECT_EQ(wood->next, stone);
    EXPECT_EQ(stone->Count, 9);
    ASSERT_NE(wood->prefab, nullptr);
    EXPECT_EQ(wood->prefab->tag, "Box");
    // The asset points at the prefab's template, kept in a scene that is not live, and not at an
    // instance in the world.
    EXPECT_FALSE(wood->prefab->scene().live());

    // The prefab instance: its own references inside it, the override's in the scene.
    EXPECT_EQ(crate->tag, "Box");
    EXPECT_EQ(crate->localPosition, glm::vec3(5, 0, 0));
    auto* lid = w.at("World/Crate1/Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->tag, "Top");
    auto* lidHolder = lid->getComponent<Holder>();
    // The override replaces Amount and target but leaves partner as the prefab set it. Its target
    // is looked up in the scene, while the prefab's own "Lid" stays within the instance.
    EXPECT_EQ(lidHolder->Amount, 3);
    EXPECT_EQ(lidHolder->target, player);
    EXPECT_EQ(lidHolder->partner, lidHolder);
    EXPECT_EQ(crate->getComponent<Other>()->Value, 1);

    // Nothing runs before activation; then everything is created with its values.
    EXPECT_TRUE(h->calls.empty());
    w.scene.activate();
    EXPECT_EQ(h->calls, (std::vector<std::string>{"create 7", "enable"}));
    EXPECT_TRUE(lidHolder->calls.empty());  // under the inactive World
}

TEST(SceneLoader, DataAssetsAreLoadedOncePerProcessAndShared) {
    TempContent content({{"scenes/A.json", R"({"objects": [{"name": "x", "components": [{"class": "Holder", "fields": {"catalogue": "Wood"}}]}]})"},
                         {"data/Wood.json", kCatalogue}, {"data/Stone.json", kStone}, {"prefabs/Crate.json", kCrate}});
    engine::Runtime runtime;
    auto& assets = runtime.services().emplace<engine::AssetLibrary>(runtime);
    assets.load(content.dir());
    auto* wood = assets.find<Catalogue>("Wood");
    // pool is not a described field, so its one entry serves as a marker: it would be lost if the
    // second load or either scene rebuilt or reset the asset.
    wood->pool.push_back(nullptr);  // a run-time list filled by a world
    assets.load(content.dir());     // a second load changes nothing
    EXPECT_EQ(assets.find<Catalogue>("Wood"), wood);
    engine::ContentErrors errors;
    engine::Scene first(runtime, "A"), second(runtime, "A");
    engine::SceneLoader::loadScene(assets, "A", first, errors);
    engine::SceneLoader::loadScene(assets, "A", second, errors);
    EXPECT_TRUE(errors.empty()) << allErrors(errors);
    EXPECT_EQ(first.roots()[0]->getComponent<Holder>()->catalogue, wood);
    EXPECT_EQ(second.roots()[0]->getComponent<Holder>()->catalogue, wood);
    EXPECT_EQ(wood->pool.size(), 1u);
}

struct ErrorCase {
    const char* what;
    std::map<std::string, std::string> files;
    std::string expected;  // the whole message
};

TEST(SceneLoader, EachFaultGivesOneMessageNamingFileObjectComponentAndField) {
    const std::string crate = R"({"name": "Crate", "children": [{"prefab": "Box"}]})";
    // In the malformed case the second line has two spaces and then text up to the first comma at
    // column 15, so the surplus comma sits at column 16. In the self-containing case Crate holds
    // Box and Box holds Crate; the message names Box.json, the file whose reference closes the
    // circle.
    const std::vector<ErrorCase> cases = {
        {"malformed JSON", {{"scenes/World.json", "{\"objects\": [\n  {\"name\": \"a\",,}\n]}"}},
         "scenes/World.json: malformed JSON at line 2, column 16: syntax error while parsing object key - unexpected ','; expected string literal"},
        {"unknown class", {{"scenes/World.json", R"({"objects": [{"name": "P", "children": [{"name": "Q", "components": [{"class": "Nope"}]}]}]})"}},
         "scenes/World.json object P/Q, component Nope: unknown component class"},
        {"unknown field", {{"scenes/World.json", R"({"objects": [{"name": "P", "components": [{"class": "Holder", "fields": {"Slots": [{"count": 1, "size": 2}]}}]}]})"}},
         "scenes/World.json object P, component Holder, field Slots[0].size: unknown field"},
        {"wrong value type", {{"scenes/World.json", R"({"objects": [{"name": "P", "components": [{"class": "Holder", "fields": {"Speed": "fast"}}]}]})"}},
         "scenes/World.json object P, component Holder, field Speed: expected number, got string"},
        {"unknown easing name", {{"scenes/World.json", R"({"objects": [{"name": "P", "components": [{"class": "Holder", "fields": {"Curve": "Wobbly"}}]}]})"}},
         "scenes/World.json object P, component Holder, field Curve: unknown name \"Wobbly\""},
        {"reference to nothing", {{"scenes/World.json", R"({"objects": [{"name": "P", "components": [{"class": "Holder", "fields": {"target": "P/Missing"}}]}]})"}},
         "scenes/World.json object P, component Holder, field target: no object at \"P/Missing\""},
        {"component missing on the object", {{"scenes/World.json", R"({"objects": [{"name": "P", "components": [{"class": "Holder", "fields": {"partner": "Q"}}]}, {"name": "Q"}]})"}},
         "scenes/World.json object P, component Holder, field partner: \"Q\" has no component Holder"},
        {"missing data asset", {{"scenes/World.json", R"({"objects": [{"name": "P", "components": [{"class": "Holder", "fields": {"Catalogues": ["Gold"]}}]}]})"}},
         "scenes/World.json object P, component Holder, field Catalogues[0]: no data asset named \"Gold\""},
        {"data file with an unknown field", {{"scenes/World.json", R"({"objects": []})"}, {"data/Wood.json", R"({"class": "Catalogue", "fields": {"Cnt": 1}})"}},
         "data/Wood.json component Catalogue, field Cnt: unknown field"},
        {"prefab that contains itself", {{"scenes/World.json", R"({"objects": [{"prefab": "Crate", "name": "C"}]})"},
                                         {"prefabs/Crate.json", crate}, {"prefabs/Box.json", R"({"name": "Box", "children": [{"prefab": "Crate"}]})"}},
         "prefabs/Box.json object Crate: prefab \"Crate\" contains itself (Crate > Box > Crate)"},
        {"unknown prefab", {{"scenes/World.json", R"({"objects": [{"prefab": "../../etc/passwd"}]})"}},
         "scenes/World.json object ../../etc/passwd: no prefab named \"../../etc/passwd\""},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh library and scene, so a count of one means that the fault is
        // reported once and sets off no follow-up messages.
        Loaded w(c.files);
        ASSERT_EQ(w.errors.size(), 1u) << c.what << "\n" << allErrors(w.errors);
        const std::string text = w.errors[0].text();
        // Compares as many characters as expected has, so anything the message adds after that is
        // ignored, while a shorter message fails.
        EXPECT_EQ(text.substr(0, c.expected.size()), c.expected) << c.what;
    }
}

TEST(SceneLoader, BadContentStillLoadsTheRest) {
    // Two faults, two messages: the class Nope is skipped without losing the Holder after it, and
    // the bad Amount keeps its default of 0 while Speed and target are still set.
    Loaded w(std::map<std::string, std::string>{{"scenes/World.json", R"({"objects": [{"name": "P", "components": [{"class": "Nope"},
        {"class": "Holder", "fields": {"Amount": "x", "Speed": 3, "target": "Q"}}]}, {"name": "Q"}]})"}});
    EXPECT_EQ(w.errors.size(), 2u) << allErrors(w.errors);
    auto* h = w.at("P")->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Amount, 0);
    EXPECT_EQ(h->Speed, 3.0f);
    EXPECT_EQ(h->target, w.at("Q"));
}

TEST(EulerAngles, DegreesRoundTrip) {
    for (glm::vec3 d : {glm::vec3(10, 20, 30), glm::vec3(-45, 170, 5), glm::vec3(0, -90, 0), glm::vec3(80, 0, -120)}) {
        const glm::quat q = engine::quatFromEulerDegrees(d);
        // Converts back to a quaternion instead of comparing angles, as different angle triples
        // can describe the same rotation. The dot product of two unit quaternions is 1 or -1 when
        // they mean the same turn, hence the absolute value.
        const glm::quat back = engine::quatFromEulerDegrees(engine::eulerDegreesFromQuat(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << d.x << " " << d.y << " " << d.z;
    }
}

}  // namespace
