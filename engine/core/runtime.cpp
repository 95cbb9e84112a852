#include "engine/core/runtime.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine {

Runtime::Runtime() = default;

Runtime::~Runtime() {
    asyncScene_.reset();
    if (scene_) scene_->unload();
    scene_.reset();
    services_.clear();
}

void Runtime::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Runtime::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> Runtime::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

std::string Runtime::resolveSceneName(std::string_view name) const {
    if (hasScene(name)) return std::string(name);
    log::warning("unknown scene \"" + std::string(name) + "\"; opening \"" + fallbackScene + "\" instead");
    return fallbackScene;
}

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

void Runtime::switchTo(std::unique_ptr<Scene> next) {
    if (scene_) scene_->unload();
    scene_.reset();
    physicsAccumulator_ = 0.0;
    scene_ = std::move(next);
    scene_->activate();
}

void Runtime::loadSceneNow(std::string_view name) {
    const std::string resolved = resolveSceneName(name);
    if (scene_) scene_->unload();  // the old scene is gone before the new one is built
    scene_.reset();
    switchTo(buildScene(resolved));
}

void Runtime::loadScene(std::string_view name) { pendingLoad_ = resolveSceneName(name); }

std::shared_ptr<AsyncSceneLoad> Runtime::loadSceneAsync(std::string_view name) {
    asyncLoad_ = std::make_shared<AsyncSceneLoad>();
    asyncLoad_->sceneName = resolveSceneName(name);
    asyncScene_.reset();
    return asyncLoad_;
}

void Runtime::runSceneLoads() {
    if (asyncLoad_) {
        if (!asyncScene_) {
            asyncScene_ = buildScene(asyncLoad_->sceneName);
            asyncLoad_->progress = 0.9f;
        } else if (asyncLoad_->allowSceneActivation) {
            auto load = std::move(asyncLoad_);
            switchTo(std::move(asyncScene_));
            load->progress = 1.0f;
            load->isDone = true;
            pendingLoad_.clear();
            return;
        }
    }
    if (!pendingLoad_.empty()) {
        const std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        loadSceneNow(name);
    }
}

void Runtime::frame(double dt) {
    clock.frameCount += 1;
    const double unscaled = std::min(std::max(dt, 0.0), maxFrameTime);
    const double scaled = unscaled * clock.timeScale;
    clock.unscaledDeltaTime = unscaled;
    clock.unscaledTime += unscaled;
    clock.time += scaled;
    clock.deltaTime = scaled;

    services_.forEach([](Service& s) { s.beginFrame(); });
    Scene* scene = scene_.get();
    if (scene) {
        scene->runPendingStarts();

        // Physics steps at a fixed length; a hair of tolerance so 0.02 + 0.02 + ... keeps count.
        physicsAccumulator_ += scaled;
        const double step = clock.physicsStep;
        while (step > 0.0 && physicsAccumulator_ + 1e-9 >= step) {
            physicsAccumulator_ -= step;
            clock.inPhysicsStep = true;
            clock.deltaTime = step;
            clock.physicsSteps += 1;
            scene->callPhysicsStepHooks();
            scene->services().forEach([&](Service& s) { s.physicsStep(step); });
            clock.inPhysicsStep = false;
        }
        clock.deltaTime = scaled;

        scene->callFrameHooks();
        scene->routines().resumeDue();
        scene->services().forEach([&](Service& s) { s.advance(scaled); });
        scene->finishFrame();
    }
    runSceneLoads();
    services_.forEach([](Service& s) { s.draw(); });
}

void Runtime::setPaused(bool paused) {
    if (scene_) scene_->notifyPause(paused);
}

}  // namespace engine
