#pragma once

#include "engine/animation/animator_library.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace acre_test {

// The game's animator files in this checkout, which the tests and benchmarks play.
inline std::filesystem::path gameAnimators() { return std::filesystem::path(ACRE_SOURCE_DIR) / "content" / "animators"; }

// A runtime with scenes built in code, for tests:
//   TestWorld w;
//   w.load([](engine::Scene& s) { s.createObject("a").addComponent<Probe>(); });
//   w.run(10);
class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // With the animator files of `animators` (the game's unless named; none for an empty path),
    // as a game session has its content's.
    explicit TestWorld(const std::filesystem::path& animators = gameAnimators()) {
        if (!animators.empty()) runtime.services().emplace<engine::AnimatorLibrary>(animators);
    }

    engine::Runtime runtime;

    // Registers the builder under `name` and loads it at once.
    engine::Scene& load(engine::SceneBuilder build, const std::string& name = "Test") {
        runtime.registerScene(name, std::move(build));
        runtime.loadSceneNow(name);
        return scene();
    }
    // Registers a scene without loading it.
    void add(const std::string& name, engine::SceneBuilder build) { runtime.registerScene(name, std::move(build)); }

    engine::Scene& scene() const { return *runtime.scene(); }

    void frame(double dt = kFrame) { runtime.frame(dt); }
    void run(int frames, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) runtime.frame(dt);
    }
    // Runs frames until the clock reaches `seconds`.
    void runUntil(double seconds, double dt = kFrame) {
        while (runtime.clock.time + 1e-9 < seconds) runtime.frame(dt);
    }

    engine::SceneObject& find(const std::string& name) const {
        engine::SceneObject* o = scene().find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
};

// A shared, ordered record of what happened ("a.onEnable", "b.raise"), for order checks.
struct Journal {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
    void clear() { lines.clear(); }
    // The lines that end with `suffix`, in order.
    std::vector<std::string> only(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(l);
        return out;
    }
};

// Records each lifecycle hook as "<label>.<hook>" in a journal; optional callbacks let a test
// act from inside a hook.
class LifecycleProbe : public engine::Component {
public:
    LifecycleProbe() = default;
    LifecycleProbe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    std::function<void(LifecycleProbe&)> whenEnabled, whenDisabled, whenStarted, whenDestroyed;

    const std::string& label() const { return label_; }

protected:
    void onCreate() override { note("onCreate"); }
    void onEnable() override {
        note("onEnable");
        if (whenEnabled) whenEnabled(*this);
    }
    void onStart() override {
        note("onStart");
        if (whenStarted) whenStarted(*this);
    }
    void onDisable() override {
        note("onDisable");
        if (whenDisabled) whenDisabled(*this);
    }
    void onDestroy() override {
        note("onDestroy");
        if (whenDestroyed) whenDestroyed(*this);
    }

private:
    void note(const char* hook) {
        if (journal_) journal_->add(label_ + "." + hook);
    }
    Journal* journal_ = nullptr;
    std::string label_;
};

// The index of the one object of `objects` whose own active flag is set: -1 for none, -2 for
// several (stages of a harvestable, weapon models: exactly one should show).
inline int onlyActiveIndex(const std::vector<engine::SceneObject*>& objects) {
    int shown = -1;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
}

// Runs test code from the engine's own per-frame and per-physics-step calls.
class FrameHook : public engine::Component {
public:
    FrameHook() {
        receivesFrameCall = true;
        receivesPhysicsStep = true;
    }
    std::function<void()> frame, step;

protected:
    void onFrame() override {
        if (frame) frame();
    }
    void onPhysicsStep() override {
        if (step) step();
    }
};

}  // namespace acre_test
