// Feeds arbitrary text to the scene, prefab and data-asset loaders and copies what they build.
// Input: documents separated by a line "#". With a leading 'D' every document is a data file;
// otherwise the first is a scene and the others are prefabs named P1, P2, ...

#include "app/register_all.h"
#include "engine/content/asset_library.h"
#include "engine/content/json_file.h"
#include "engine/content/scene_loader.h"
#include "engine/content/template_copy.h"
#include "engine/core/class_registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/tween/ease.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

class FuzzAsset;

// Held by value in lists of both the component and the asset below, so a document can nest object
// references inside records inside a list.
struct FuzzRecord {
    int number = 0;
    glm::vec3 point{0.0f};
    std::vector<engine::SceneObject*> objects;
    static void describe(engine::FieldList<FuzzRecord>& f) {
        f.field("number", &FuzzRecord::number);
        f.field("point", &FuzzRecord::point);
        f.field("objects", &FuzzRecord::objects);
    }
};

// Covers the field kinds a document can set on a component: scalars, text, vectors, a rotation, an
// enum, references to an object, a component and an asset, and lists, including a list of lists.
class FuzzComponent : public engine::Component {
public:
    int i = 0;
    float x = 0.0f;
    bool b = false;
    std::string s;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ease ease = engine::Ease::Linear;
    engine::SceneObject* target = nullptr;
    FuzzComponent* other = nullptr;
    FuzzAsset* asset = nullptr;
    std::vector<int> ints;
    std::vector<FuzzRecord> records;
    std::vector<std::vector<FuzzComponent*>> nested;
    static void describe(engine::FieldList<FuzzComponent>& f) {
        f.field("i", &FuzzComponent::i).field("x", &FuzzComponent::x).field("b", &FuzzComponent::b);
        f.field("s", &FuzzComponent::s).field("v2", &FuzzComponent::v2).field("v3", &FuzzComponent::v3);
        f.field("v4", &FuzzComponent::v4).field("q", &FuzzComponent::q).field("ease", &FuzzComponent::ease);
        f.field("target", &FuzzComponent::target).field("other", &FuzzComponent::other);
        f.field("asset", &FuzzComponent::asset).field("ints", &FuzzComponent::ints);
        f.field("records", &FuzzComponent::records).field("nested", &FuzzComponent::nested);
    }
};

// Both next and list point to this same type, so data files can describe chains and rings of
// assets as well as plain values.
class FuzzAsset : public engine::DataAsset {
public:
    int i = 0;
    std::vector<FuzzRecord> records;
    FuzzAsset* next = nullptr;
    std::vector<FuzzAsset*> list;
    engine::SceneObject* prefab = nullptr;
    static void describe(engine::FieldList<FuzzAsset>& f) {
        f.field("i", &FuzzAsset::i).field("records", &FuzzAsset::records).field("next", &FuzzAsset::next);
        f.field("list", &FuzzAsset::list).field("prefab", &FuzzAsset::prefab);
    }
};

}  // namespace fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Runs once per process, before the first input. Registration goes to shared registries, so it
    // must not be repeated for each input.
    app::registerAll();
    engine::ComponentRegistry::shared().add<fuzzing::FuzzComponent>("FuzzComponent");
    engine::AssetRegistry::shared().add<fuzzing::FuzzAsset>("FuzzAsset");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view of the fuzzer's own bytes, without a copy. The parts cut from it below point into the
    // same bytes and are valid for this call alone.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The emptiness test comes first because front() on an empty view is undefined. The letter is
    // then cut off, so that "D{}" is parsed as "{}".
    const bool dataMode = !text.empty() && text.front() == 'D';
    if (dataMode) text.remove_prefix(1);
    std::vector<std::string_view> parts;
    // The separator is three characters long. In "a\n#\nb" it is found at 1, which gives "a", and
    // the search goes on at 4, which gives "b". Empty input still yields one empty part, so
    // parts[0] exists below.
    for (std::size_t start = 0;;) {
        const std::size_t sep = text.find("\n#\n", start);
        parts.push_back(text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start));
        // Stops after eight documents; text behind the eighth one's separator is dropped.
        if (sep == std::string_view::npos || parts.size() >= 8) break;
        start = sep + 3;
    }

    // Built anew for each input, so assets and prefabs of one input do not reach the next. The
    // library is given the runtime, which must exist first.
    engine::Runtime runtime;
    auto& assets = runtime.services().emplace<engine::AssetLibrary>(runtime);
    engine::ContentErrors errors;
    if (dataMode) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (auto doc = engine::parseJson(parts[i], "data/" + std::to_string(i) + ".json", errors))
                assets.addAssetDocument(*doc, "data/" + std::to_string(i) + ".json", "A" + std::to_string(i));
        // Comes after the loop, when the documents that parsed have all been added, so a reference
        // may point to a later file.
        assets.resolveAssets();
        return 0;
    }
    // Part 0 is the scene, so the index is also the prefab's number, from P1 to at most P7. A part
    // that does not parse leaves a gap and the others keep their names. Prefabs go in before the
    // scene that may use them is loaded.
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (auto doc = engine::parseJson(parts[i], "prefabs/P" + std::to_string(i) + ".json", errors))
            assets.addPrefabDocument("P" + std::to_string(i), std::move(*doc));
    auto scene = engine::parseJson(parts[0], "scenes/Fuzz.json", errors);
    if (!scene) return 0;
    engine::Scene target(runtime, "Fuzz");
    engine::SceneLoader loader(assets, target, errors);
    loader.begin(*scene, "scenes/Fuzz.json");
    // Goes on while a step returns less than 1, so it relies on the loader getting there for a
    // damaged scene too.
    while (loader.step(7) < 1.0f) {}
    // The roots are listed first so that the copying loop does not walk target.roots() while new
    // objects are being made.
    std::vector<engine::SceneObject*> roots;
    for (const auto& r : target.roots()) roots.push_back(r.get());
    for (auto* r : roots) engine::copyTemplate(*r, r);
    // Builds the text of the collected errors and drops it, so that the message code also runs on
    // arbitrary input.
    for (const auto& e : errors) (void)e.text();
    return 0;
}
