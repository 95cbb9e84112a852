#pragma once

#include "engine/content/content_error.h"

#include <string>
#include <vector>

namespace engine {

class Scene;

// Set-up rules the engine does not know (a game's own), checked by the validator on every scene
// it loads. A check adds one error per fault, naming the scene file and the object.
class SceneChecks {
public:
    using Check = void (*)(const Scene& scene, const std::string& file, ContentErrors& errors);

    static bool add(Check check) {
        all().push_back(check);
        return true;
    }
    static std::vector<Check>& all() {
        static std::vector<Check> checks;
        return checks;
    }
    static void run(const Scene& scene, const std::string& file, ContentErrors& errors) {
        for (Check check : all()) check(scene, file, errors);
    }
};

}  // namespace engine

// Registered from the checking class's own source file, like the component classes.
#define ACRE_REGISTER_SCENE_CHECK(name, function) \
    static const bool acre_scene_check_##name = ::engine::SceneChecks::add(function)
