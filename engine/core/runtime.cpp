/*
 * Drives the process one frame at a time and replaces the current scene between its steps. frame()
 * advances the clock, takes the live scene through starts, physics, frame hooks, routines,
 * services and queued destruction, then runs scene loads and draws. Load requests leave a name or
 * a shared progress record for runSceneLoads(); loadSceneNow() switches at once only when busy_ is
 * false. Both the direct and the background load end in switchTo(), which unloads the old scene
 * before it activates the new one.
 */
#include "engine/core/runtime.h"

#include "engine/core/log.h"
#include "engine/core/text_excerpt.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Compensated sum, so that 120 frames of 1/60 s read 2 s and long runs do not drift.
void addCompensated(double& sum, double& carry, double x) {
    // The rounding error of sum + x is recovered from the smaller operand, whose low bits were
    // lost, and gathered in carry.
    const double t = sum + x;
    carry += std::abs(sum) >= std::abs(x) ? (sum - t) + x : (x - t) + sum;
    sum = t;
    // Folds the carry back so that sum alone is the best value to read; carry keeps just what did
    // not fit.
    const double fixed = sum + carry;
    carry -= fixed - sum;
    sum = fixed;
}

// Holds a flag for a scope; a builder that throws (a damaged scene file) must not leave it set.
struct FlagScope {
    // The destructor writes false, not the former value, so scopes on one flag must not nest.
    // loadSceneNow() tests busy_ before it makes one.
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
};
}  // namespace

Runtime::Runtime() = default;

// The services go last because unloading the current scene still calls them.
Runtime::~Runtime() {
    asyncScene_.reset();
    unloadCurrent();
    services_.clear();
}

void Runtime::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

// Registers the scene twice: as a staged builder for background loads, and as a plain one that
// runs the steps to the end in one call. Steps returning 0.5 and then 1.0 are called twice. The
// name and builder are copied first, since the last line moves from both.
void Runtime::registerStagedScene(std::string name, StagedSceneBuilder builder) {
    builders_[name] = [builder](Scene& scene) {
        SceneBuildStep step = builder();
        while (step && step(scene) < 1.0f) {}
    };
    stagedBuilders_[std::move(name)] = std::move(builder);
}

bool Runtime::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> Runtime::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

std::string Runtime::resolveSceneName(std::string_view name) const {
    if (hasScene(name)) return std::string(name);
    // The name may come from a damaged save: quoted short and escaped.
    log::warning("unknown scene \"" + textExcerpt(name) + "\"; opening \"" + fallbackScene + "\" instead");
    return fallbackScene;
}

// An unregistered name, such as an unset fallback, gives an empty scene and an error in the log,
// so callers get a scene to activate either way.
std::unique_ptr<Scene> Runtime::buildScene(const std::string& name) {
    auto scene = std::make_unique<Scene>(*this, name);
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log::error("no scene named \"" + name + "\"");
        return scene;
    }
    it->second(*scene);
    return scene;
}

void Runtime::unloadCurrent() {
    if (!scene_) return;
    // Services hear of it while the components are still enabled, before unload() runs their last
    // hooks.
    services_.forEach([&](ProcessService& s) { s.sceneUnloading(*scene_); });
    scene_->unload();
    scene_.reset();
}

void Runtime::switchTo(std::unique_ptr<Scene> next) {
    unloadCurrent();
    // Time left over from the old scene must not cause a physics step in the new one.
    physicsAccumulator_ = 0.0;
    // Set before activation so that hooks asking for scene() already find the new one.
    scene_ = std::move(next);
    scene_->activate();
    services_.forEach([&](ProcessService& s) { s.sceneLoaded(*scene_); });
}

void Runtime::replaceScene(const std::string& name) {
    unloadCurrent();  // the old scene is gone before the new one is built
    switchTo(buildScene(name));
}

void Runtime::loadSceneNow(std::string_view name) {
    // Inside a frame or a scene switch, the scene that asks must outlive the call.
    if (busy_) {
        loadScene(name);
        return;
    }
    const std::string resolved = resolveSceneName(name);
    FlagScope busy(busy_);
    replaceScene(resolved);
}

// A later request replaces an earlier one; an empty pendingLoad_ means that none is waiting.
void Runtime::loadScene(std::string_view name) { pendingLoad_ = resolveSceneName(name); }

// A new request drops a scene still being built for an earlier one. The build itself starts in
// runSceneLoads().
std::shared_ptr<AsyncSceneLoad> Runtime::loadSceneAsync(std::string_view name) {
    asyncLoad_ = std::make_shared<AsyncSceneLoad>();
    asyncLoad_->sceneName = resolveSceneName(name);
    asyncStep_ = nullptr;
    asyncScene_.reset();
    return asyncLoad_;
}

void Runtime::runSceneLoads() {
    if (asyncLoad_) {
        if (!asyncScene_) {
            // The old scene keeps running while the new one is built, a piece per frame.
            const std::string& name = asyncLoad_->sceneName;
            asyncScene_ = std::make_unique<Scene>(*this, name);
            if (auto staged = stagedBuilders_.find(name); staged != stagedBuilders_.end()) {
                asyncStep_ = staged->second();
            } else if (auto plain = builders_.find(name); plain != builders_.end()) {
                // A plain builder is wrapped as a single step, so the whole scene is built in one
                // frame and can activate in the next at the earliest.
                asyncStep_ = [build = plain->second](Scene& scene) { build(scene); return 1.0f; };
            } else {
                log::error("no scene named \"" + name + "\"");
                asyncStep_ = nullptr;
            }
            asyncBuilt_ = false;
        }
        if (!asyncBuilt_) {
            const float done = asyncStep_ ? asyncStep_(*asyncScene_) : 1.0f;
            asyncBuilt_ = done >= 1.0f;
            // Building fills the range up to 0.9: half done reads 0.45. The last tenth comes with
            // activation.
            asyncLoad_->progress = 0.9f * std::clamp(done, 0.0f, 1.0f);
        } else if (asyncLoad_->activateWhenBuilt) {
            asyncStep_ = nullptr;
            // Moved to a local so that a hook run by the switch can ask for another background
            // load without having its new record marked done here.
            auto load = std::move(asyncLoad_);
            pendingLoad_.clear();  // before the switch, which may ask for the next load
            switchTo(std::move(asyncScene_));
            load->progress = 1.0f;
            load->isDone = true;
            return;
        }
    }
    if (!pendingLoad_.empty()) {
        const std::string name = std::move(pendingLoad_);
        // Emptied before the switch, so a load asked for by the new scene's hooks stays waiting
        // for the next frame.
        pendingLoad_.clear();
        replaceScene(name);
    }
}

void Runtime::frame(double dt) {
    clock.frameCount += 1;
    // Keeps the frame time between 0 and maxFrameTime: with the limit at 0.2, a stall of 1.5 s
    // counts as 0.2 s and a negative time as 0.
    const double unscaled = std::min(std::max(dt, 0.0), maxFrameTime);
    // Scene loads are not run here either, so one requested while paused waits for the first frame
    // after the resume.
    if (paused_) {
        clock.unscaledDeltaTime = unscaled;
        addCompensated(clock.unscaledTime, unscaledTimeCarry_, unscaled);
        clock.deltaTime = 0.0;
        FlagScope busy(busy_);
        services_.forEachInFrameOrder([](ProcessService& s) { s.beginFrame(); });
        services_.forEachInFrameOrder([](ProcessService& s) { s.draw(); });
        return;
    }
    const double scaled = unscaled * clock.timeScale;
    clock.unscaledDeltaTime = unscaled;
    addCompensated(clock.unscaledTime, unscaledTimeCarry_, unscaled);
    addCompensated(clock.time, timeCarry_, scaled);
    clock.deltaTime = scaled;

    FlagScope busy(busy_);
    services_.forEachInFrameOrder([](ProcessService& s) { s.beginFrame(); });
    // The pointer holds for the steps below, because busy_ puts off any switch until
    // runSceneLoads().
    Scene* scene = scene_.get();
    if (scene) {
        scene->runPendingStarts();

        // Physics steps at a fixed length; a hair of tolerance so 0.02 + 0.02 + ... keeps count.
        physicsAccumulator_ += scaled;
        const double step = clock.physicsStep;
        // With a step of 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next frame.
        // A step of zero or less runs none instead of looping forever.
        while (step > 0.0 && physicsAccumulator_ + 1e-9 >= step) {
            physicsAccumulator_ -= step;
            clock.inPhysicsStep = true;
            // Hooks that read deltaTime see the fixed step here; the frame's own value is put back
            // after the loop.
            clock.deltaTime = step;
            clock.physicsSteps += 1;
            scene->callPhysicsStepHooks();
            scene->services().forEachInFrameOrder([&](SceneService& s) { s.physicsStep(step); });
            clock.inPhysicsStep = false;
        }
        clock.deltaTime = scaled;

        scene->callFrameHooks();
        scene->routines().resumeDue();
        scene->services().forEachInFrameOrder([&](SceneService& s) { s.advance(scaled); });
        scene->finishFrame();
    }
    runSceneLoads();
    services_.forEachInFrameOrder([](ProcessService& s) { s.draw(); });
}

void Runtime::setPaused(bool paused) {
    if (paused == paused_) return;
    // Set before the notices so that hooks reading paused() see the new state.
    paused_ = paused;
    log::info(paused ? "in the background: the game stands still" : "back: the game goes on");
    if (scene_) scene_->notifyPause(paused);
    services_.forEach([paused](ProcessService& s) { s.appPaused(paused); });
}

void Runtime::lowMemory() {
    services_.forEach([](ProcessService& s) { s.lowMemory(); });
}

}  // namespace engine
