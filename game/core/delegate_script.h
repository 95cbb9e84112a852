/*
 * Declares the game's events as inline static members, so each file that includes it shares the
 * same event objects and can raise or subscribe without holding a DelegateScript instance. The
 * signature of an event is the contract between the code that raises it and its handlers. Because
 * the events outlast any scene, a handler bound to a component has to be dropped before that
 * component goes; FadePanelScript binds its own through an engine::Subscriptions member.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
// Forward declarations are enough here, since the event signatures use these classes only through
// pointers.
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

// The event hub: fifteen class-wide events that live as long as the process.
class DelegateScript : public engine::Component {
public:
    using ChangeOffset = engine::Event<void(int index)>;
    using UpdateFunction = engine::Event<void()>;
    using FixedUpdateFunction = engine::Event<void()>;
    using ResourceRemoveFunction = engine::Event<void(int ID)>;
    using ScaleUp = engine::Event<void(engine::SceneObject* obj, float StartDelay, glm::vec3 StartPosition,
                                       glm::vec3 ScaleUp, glm::vec3 ScaleDown, float Duration)>;
    using ResourcesHitAudioSource = engine::Event<engine::AudioSource*()>;
    using ResourcesCollectAudioSource = engine::Event<engine::AudioSource*()>;
    using ResourcesUseAudioSource = engine::Event<engine::AudioSource*()>;
    using SingleAudioSourcePlay = engine::Event<engine::AudioSource*()>;
    using GetResourcesCollect = engine::Event<void(int index, bool check, int fireID)>;
    using PlayerSpawn = engine::Event<void(engine::SceneObject* player)>;
    using WeaponUpgrade = engine::Event<void(int WeaponID)>;
    using CaveUnlockDelegate = engine::Event<void(const std::vector<engine::SceneObject*>& transform)>;
    using HealthBar = engine::Event<void()>;
    using WeaponUpgradeButtonFunction = engine::Event<void(int ID)>;

    static inline ChangeOffset changeoffset;
    // FadePanelScript takes one fade step of a frame's length on each raise, so two raises in a
    // frame would fade faster.
    static inline UpdateFunction updatefunction;
    static inline FixedUpdateFunction fixedupdatefunction;
    static inline ResourceRemoveFunction resourceremovefunction;
    static inline ScaleUp scaleup;
    // This event and the next three have a return type: a handler answers with an audio source.
    static inline ResourcesHitAudioSource resourceshitaudiosource;
    static inline ResourcesCollectAudioSource resourcescollectaudiosource;
    static inline ResourcesUseAudioSource resourcesuseaudiosource;
    static inline SingleAudioSourcePlay singleaudiosourceplay;
    static inline GetResourcesCollect getresourcescollect;
    static inline PlayerSpawn playerspawn;
    static inline WeaponUpgrade weaponupgrade;
    // The list arrives by reference, so a handler that needs it after the raise must copy it.
    static inline CaveUnlockDelegate caveunlockdelegate;
    static inline HealthBar healthbar;
    // GameControllerScript::UpgradeWeaponFunction raises this with its current WeaponID.
    static inline WeaponUpgradeButtonFunction WeaponUpgradeButton;
};

}  // namespace game
