#pragma once

#include "helpers/content_scene.h"

#include <string>

namespace acre_test {

// One of the game's own world scenes over a fresh store, open from its first frame.
struct WorldScene : ContentScene {
    explicit WorldScene(const std::string& name) { open(name); }
};

}  // namespace acre_test
