#pragma once

#include "engine/audio/audio_source.h"
#include "engine/content/euler_angles.h"
#include "engine/core/scene_object.h"
#include "game/economy/resources_data_script.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game::item_flight {

// Straight towards `target` by at most `maxDistance`, never past it.
inline glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& target, float maxDistance) {
    const glm::vec3 d = target - from;
    const float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return from + d * (maxDistance / len);
}

// Turns an item by `degrees` about its own axes.
inline void spin(engine::SceneObject& item, const glm::vec3& degrees) {
    if (degrees == glm::vec3(0.0f)) return;
    item.localRotation = glm::normalize(item.localRotation * engine::quatFromEulerDegrees(degrees));
}

// Plays the resource's collect clip on the source a sound router hands out (none: silence).
template <class SourceEvent>
void playCollectSound(SourceEvent& sourceEvent, int resourceID) {
    engine::AudioSource* source = sourceEvent.raise();
    if (!source) return;
    if (engine::AudioSource* loaded = ResourcesDataScript::ResourceCollectAudioSource.raise(resourceID, source))
        loaded->play();
}

}  // namespace game::item_flight
