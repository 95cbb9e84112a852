#pragma once

// A headless game in this process on a save folder, in one world after its first frame, for what a
// state dump does not show: components, their fields, their calls.
#include "app/game_session.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/text_label.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace acre_test {

class WorldSession {
public:
    WorldSession(const std::filesystem::path& saveDir, const std::string& world) : session_(options(saveDir)) {
        runtime().loadSceneNow(world);
        runtime().frame(kFrame);
    }
    static constexpr double kFrame = 1.0 / 60.0;

    engine::Runtime& runtime() { return session_.runtime(); }
    engine::Scene& scene() { return *runtime().scene(); }
    engine::SceneObject& find(const std::string& path) {
        auto* o = scene().find(path);
        if (!o) throw std::runtime_error("no active object " + path);
        return *o;
    }
    void run(double seconds) {
        const double end = runtime().clock.time + seconds;
        while (runtime().clock.time < end) runtime().frame(kFrame);
    }
    // The words over the character, or "" while none show.
    std::string notice() {
        const engine::SceneObject* text = scene().find("Canvas/PlayerNotice/Text");
        return text ? text->getComponent<engine::TextLabel>()->text : "";
    }
    // Puts the player at `to`, whatever stands between, where a long walk round it would end.
    void placePlayer(glm::vec3 to) {
        auto& player = find("Player");
        auto* controller = player.getComponent<engine::CharacterController>();
        controller->setEnabled(false);
        player.setPosition(to);
        controller->setEnabled(true);
    }

private:
    static app::Options options(const std::filesystem::path& saveDir) {
        app::Options o;
        o.headless = true;
        o.saveDir = saveDir.string();
        return o;
    }
    app::GameSession session_;
};

}  // namespace acre_test
