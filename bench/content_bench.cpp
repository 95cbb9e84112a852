/*
 * Times two ways of filling a scene: loading a large one from JSON content, and copying a small
 * object tree again and again. The loading benchmark writes its own content folder, reads it into
 * an AssetLibrary once, then builds a new Scene from it in each iteration. The copying benchmark
 * wires its template by hand and needs no files. Both use BenchPart as their component, and both
 * stop the clock while they clear away what they built.
 */
#include "engine/content/asset_library.h"
#include "engine/content/scene_loader.h"
#include "engine/content/template_copy.h"
#include "engine/core/class_registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Its fields mix plain values, a vector, a list and references to an object and a component, so
// that loading and copying meet different kinds of field.
class BenchPart : public engine::Component {
public:
    int Count = 0;
    float Speed = 0.0f;
    glm::vec3 Offset{0.0f};
    engine::SceneObject* target = nullptr;
    BenchPart* partner = nullptr;
    std::vector<int> Levels;
    // The names given here are the keys that the JSON below uses under "fields".
    static void describe(engine::FieldList<BenchPart>& f) {
        f.field("Count", &BenchPart::Count).field("Speed", &BenchPart::Speed).field("Offset", &BenchPart::Offset);
        f.field("target", &BenchPart::target).field("partner", &BenchPart::partner).field("Levels", &BenchPart::Levels);
    }
};

const std::string kPart =
    R"({"class": "BenchPart", "fields": {"Count": 3, "Speed": 1.5, "Offset": [0, 1, 0], "Levels": [1, 2, 3]}})";

// A folder with scene "Big": 5,000 objects, half of them instances of prefab "Tree".
std::filesystem::path writeContent() {
    // Comes before any loading, since the content names the class only by this string.
    engine::ComponentRegistry::shared().add<BenchPart>("BenchPart");
    const auto dir = std::filesystem::temp_directory_path() / ("acre-bench-content-" + std::to_string(::getpid()));
    for (const char* sub : {"scenes", "prefabs", "data"}) std::filesystem::create_directories(dir / sub);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir / "prefabs" / "Tree.json")
        << R"({"name": "Tree", "tag": "Resources", "components": [{"class": "BenchPart", "fields": {"Count": 3, "target": "."}}]})";
    std::string scene = R"({"objects": [)";
    // Each pass adds one rock and one tree, 5,000 objects in all. Rocks fill a 50 x 50 grid:
    // number 137 stands at x = 37, z = 2, and is the target of tree 137.
    for (int i = 0; i < 2500; ++i) {
        if (i) scene += ",";
        scene += R"({"name": "Rock)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 50) +
                 R"(, 0, )" + std::to_string(i / 50) + R"(], "components": [)" + kPart + "]},";
        scene += R"({"prefab": "Tree", "name": "Tree)" + std::to_string(i) + R"(", "position": [)" +
                 std::to_string(i % 50) + R"(, 0, 1], "overrides": [{"components": [{"class": "BenchPart", "fields": {"target": "Rock)" +
                 std::to_string(i) + R"("}}]}]})";
    }
    scene += "]}";
    std::ofstream(dir / "scenes" / "Big.json") << scene;
    return dir;
}

void BM_LoadScene(benchmark::State& state) {
    const auto dir = writeContent();
    engine::Runtime runtime;
    auto& assets = runtime.services().emplace<engine::AssetLibrary>(runtime);
    // Outside the loop, so this reading is not part of the figure.
    assets.load(dir);
    // Declared out here because the scene is gone by the time the counter is set.
    std::size_t objects = 0;
    for (auto _ : state) {
        engine::ContentErrors errors;
        auto scene = std::make_unique<engine::Scene>(runtime, "Big");
        engine::SceneLoader::loadScene(assets, "Big", *scene, errors);
        scene->activate();
        objects = scene->objectCount();
        if (!errors.empty()) state.SkipWithError(errors.front().text().c_str());
        // Tearing down 5,000 objects is kept out of the loading time.
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

void BM_CopyTemplate(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.registerScene("S", [](engine::Scene&) {});
    runtime.loadSceneNow("S");
    engine::Scene& scene = *runtime.scene();
    // A template of 10 objects with 3 components each, wired to each other.
    auto& root = scene.createObject("Template");
    // Inactive while its parts are added and wired, and switched on once complete.
    root.setActive(false);
    std::vector<engine::SceneObject*> objects{&root};
    // The parent index (i - 1) / 3 puts parts 1 to 3 under the root, 4 to 6 under part 1 and 7 to
    // 9 under part 2.
    for (int i = 1; i < 10; ++i) objects.push_back(&scene.createObject("Part" + std::to_string(i), objects[(i - 1) / 3]));
    for (auto* o : objects)
        for (int k = 0; k < 3; ++k) {
            auto& p = o->addComponent<BenchPart>();
            p.Count = k;
            p.Levels = {1, 2, 3};
            // For k = 0, 1, 2 the targets are objects 3, 4 and 5, all inside the template.
            p.target = objects[(k + 3) % objects.size()];
        }
    for (auto* o : objects) o->getComponent<BenchPart>()->partner = root.getComponent<BenchPart>();
    root.setActive(true);
    auto& holder = scene.createObject("Copies");

    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&engine::copyTemplate(root, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0), &holder));
        // Copies pile up under the holder, 10 objects each, so they are cleared at 1,000 copies,
        // with the clock stopped, to keep the scene from growing with the iteration count.
        if (++made == 1000) {
            state.PauseTiming();
            for (const auto& c : holder.children()) scene.destroy(*c);
            scene.finishFrame();
            made = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CopyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
