/*
 * Compares the components of each visited object by class and adds one error per repeated class
 * that may not repeat.
 */
#include "engine/content/repeated_components.h"

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

#include <typeinfo>

namespace engine {

void checkRepeatedComponents(const Scene& scene, const std::string& file, ContentErrors& errors) {
    scene.forEachObject([&](SceneObject& object) {
        const auto& components = object.components();
        const auto sameClass = [&](std::size_t i, std::size_t j) {
            const Component& a = *components[i];
            const Component& b = *components[j];
            // typeid gives the exact class of each object, so a derived class does not count as a
            // repeat of its base.
            return typeid(a) == typeid(b);
        };
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (components[i]->mayRepeat()) continue;
            bool reported = false;  // at its first one
            // With A, B, A the error comes from index 0; index 2 finds its equal there and is
            // skipped.
            for (std::size_t j = 0; j < i && !reported; ++j) reported = sameClass(i, j);
            if (reported) continue;
            int count = 1;
            // Starting after i is enough, as an earlier equal would have ended this round.
            for (std::size_t j = i + 1; j < components.size(); ++j) count += sameClass(i, j) ? 1 : 0;
            if (count > 1)
                errors.push_back({file, object.path(), std::string(components[i]->className()), "",
                                  "carried " + std::to_string(count) + " times; one is expected"});
        }
    });
}

}  // namespace engine
