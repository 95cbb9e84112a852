#pragma once

#include "engine/content/content_error.h"

#include <string>
#include <vector>

namespace engine {

class Scene;

// Set-up rules the engine does not know (a game's own), checked by the validator on every scene
// it loads. A check adds one error per fault, naming the scene file and the object. The game
// adds its checks at start-up, with its classes.
class SceneChecks {
public:
    using Check = void (*)(const Scene& scene, const std::string& file, ContentErrors& errors);

    // The process's checks, which the validator runs.
    static SceneChecks& shared() {
        static SceneChecks checks;
        return checks;
    }

    void add(Check check) { checks_.push_back(check); }
    void run(const Scene& scene, const std::string& file, ContentErrors& errors) const {
        for (Check check : checks_) check(scene, file, errors);
    }

private:
    std::vector<Check> checks_;
};

}  // namespace engine
