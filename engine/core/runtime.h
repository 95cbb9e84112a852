#pragma once

#include "engine/core/clock.h"
#include "engine/core/process_service.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/service_registry.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Builds the objects of a named scene into an empty, not yet active scene.
using SceneBuilder = std::function<void(Scene&)>;
// One piece of a scene built over several frames: each call builds the next piece and returns
// the fraction done, 1 when the scene is complete.
using SceneBuildStep = std::function<float(Scene&)>;
using StagedSceneBuilder = std::function<SceneBuildStep()>;

// Progress of a scene loaded in the background.
struct AsyncSceneLoad {
    std::string sceneName;
    float progress = 0.0f;            // 0..1, held at 0.9 until activation is allowed
    bool activateWhenBuilt = true;
    bool isDone = false;
};

// The process: clock, random numbers, process-wide services, the current scene and the frame.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Clock clock;
    Random random;
    ProcessServices& services() { return services_; }
    const ProcessServices& services() const { return services_; }

    // The game's scenes by name. A name that is not registered never reaches a builder.
    void registerScene(std::string name, SceneBuilder builder);
    // A scene that a background load builds a piece per frame, its progress rising meanwhile.
    void registerStagedScene(std::string name, StagedSceneBuilder builder);
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // The scene opened in place of an unknown name; the game sets it.
    std::string fallbackScene;

    Scene* scene() const { return scene_.get(); }
    // Unloads the current scene and loads this one now (start-up and tests); asked during a
    // frame, it waits for the frame's end like loadScene.
    void loadSceneNow(std::string_view name);
    // Loads at the end of the current frame.
    void loadScene(std::string_view name);
    // Builds in the background; activates once activateWhenBuilt is true.
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name);

    // One frame of `dt` unscaled seconds. While paused, a frame reads input and draws, and the run
    // time goes on; the game's time, physics, frame calls, routines and tweens stand still, so
    // the frame after a resume takes up where the last one left off.
    void frame(double dt);
    // The app goes to the background (window minimised or unfocused, phone app switched away) and
    // back; the scene's components and the services hear of each change once.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // The platform is short of memory: services free what they can rebuild and keep what matters.
    void lowMemory();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The longest frame time fed to the physics accumulator.
    double maxFrameTime = 0.2;

private:
    std::string resolveSceneName(std::string_view name) const;
    std::unique_ptr<Scene> buildScene(const std::string& name);
    void switchTo(std::unique_ptr<Scene> next);
    void replaceScene(const std::string& name);
    void unloadCurrent();
    void runSceneLoads();

    ProcessServices services_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingLoad_;
    std::shared_ptr<AsyncSceneLoad> asyncLoad_;
    std::unique_ptr<Scene> asyncScene_;
    std::map<std::string, StagedSceneBuilder, std::less<>> stagedBuilders_;
    SceneBuildStep asyncStep_;
    bool asyncBuilt_ = false;
    double physicsAccumulator_ = 0.0;
    double timeCarry_ = 0.0, unscaledTimeCarry_ = 0.0;
    bool busy_ = false;  // a frame or a scene switch is running
    bool quitRequested_ = false;
    bool paused_ = false;
};

}  // namespace engine
