#pragma once

#include <string>
#include <vector>

namespace engine {

class Component;
class Scene;
class SceneObject;

// The declared reference fields (what content wires between objects) of `scene`'s components
// that still point at an object or component about to be destroyed: `doomed` and everything
// inside it, or the one component. Components inside the doomed part, or themselves waiting to
// be destroyed, are not asked. One line each: "Holder/path: Class.field -> Target/path".
std::vector<std::string> referencesInto(const Scene& scene, const SceneObject& doomed);
std::vector<std::string> referencesTo(const Scene& scene, const Component& doomed);

}  // namespace engine
