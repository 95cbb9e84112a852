#pragma once

namespace engine {
class Runtime;
}

namespace app {

// Scenes made in code, for runs without content.
void registerBuiltinScenes(engine::Runtime& runtime);

}  // namespace app
