#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Scene;
class SceneObject;

// Deep copies of a template's subtree: objects, components and their declared field values.
// References to objects or components inside the subtree point into the copy; all others (and
// data assets) stay. The copy is built inactive and then takes the template's own active flag,
// so its components' lifecycle runs once, with every field already set. Run-time state that is
// not a declared field starts from the class's defaults.

// Keeps the template's local position, rotation and scale under `parent` (null: a root of the
// running scene).
SceneObject& copyTemplate(const SceneObject& original, SceneObject* parent = nullptr);
// Places the copy at a world position and rotation.
SceneObject& copyTemplate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                          SceneObject* parent = nullptr);
// Into a given scene (parent, if any, must belong to it).
SceneObject& copyTemplateInto(Scene& scene, const SceneObject& original, SceneObject* parent,
                              const glm::vec3* position, const glm::quat* rotation);

}  // namespace engine
