/*
 * Waits DelayTime seconds in a routine begun at start, then loads SceneName; messages can ask for
 * that load without the wait, or for SplashScene to be loaded again.
 */
#include "game/core/splash_script.h"

#include "engine/core/runtime.h"

namespace game {

void SplashScript::onStart() { startRoutine("NextSceneLoad", DelayedNextSceneLoad()); }

engine::Routine SplashScript::DelayedNextSceneLoad() {
    co_await engine::waitSeconds(DelayTime);
    NextSceneLoad();
}

void SplashScript::NextSceneLoad() { runtime().loadScene(SceneName); }

void SplashScript::RetryScene() { runtime().loadScene("SplashScene"); }

bool SplashScript::onMessage(std::string_view message, int) {
    if (message == "NextSceneLoad") { NextSceneLoad(); return true; }
    if (message == "RetryScene") { RetryScene(); return true; }
    return false;
}

}  // namespace game
