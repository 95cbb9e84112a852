#pragma once

#include "engine/content/content_error.h"

#include <string>

namespace engine {
class Scene;
}

namespace game {

// The validator's rules for creatures and helpers: a creature needs a drop path with points, a
// helper a seat to walk to, and a station a seat for every helper it looks after.
struct CreatureSetUpCheck {
    static void run(const engine::Scene& scene, const std::string& file, engine::ContentErrors& errors);
};

}  // namespace game
