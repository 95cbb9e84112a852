#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/subscriptions.h"
#include "engine/core/warn_once.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"
#include "game/economy/resources_data.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

// The world's resource catalogue (index = resource ID). It answers questions about resources
// through class-wide events and shows the floating amount pop-ups and weapon-required texts.
class ResourcesDataScript : public engine::Component {
public:
    using SpawnAmountFunction = engine::Event<void(int ID, int Amount, engine::SceneObject* pos)>;
    using WeaponRequiredText = engine::Event<void(int ID, engine::SceneObject* pos)>;
    // The sound events load a random clip of the resource into the source and return it; they
    // return none when there is no clip to load (unknown ID, empty clip list), so play only a
    // non-null result.
    using ResourceHitAS = engine::Event<engine::AudioSource*(int ID, engine::AudioSource* AS)>;
    using ResourceCollectAS = engine::Event<engine::AudioSource*(int ID, engine::AudioSource* AS)>;
    using ResourceUseAS = engine::Event<engine::AudioSource*(int ID, engine::AudioSource* AS)>;
    using SingleAS = engine::Event<engine::AudioSource*(engine::AudioSource* AS)>;
    // The picture name of the resource's icon.
    using GetIcon = engine::Event<std::string(int ID)>;
    using GroundBuyAmount = engine::Event<engine::SceneObject*()>;

    static inline SpawnAmountFunction SpawnAmount;
    static inline WeaponRequiredText WeaponRequiredTextSpawn;
    static inline ResourceHitAS ResourceHitAudioSource;
    static inline ResourceCollectAS ResourceCollectAudioSource;
    static inline ResourceUseAS ResourceUseAudioSource;
    static inline SingleAS SingleAudioSource;
    static inline GetIcon GetResourceIcon;
    static inline GroundBuyAmount GroundBuyAmountShowD;

    std::vector<ResourcesData> resourceData;
    engine::SceneObject* ShowAmountText = nullptr;
    engine::ScreenRect* ParentObject = nullptr;
    int TotalSpawn = 20;
    engine::TextLabel* WeaponLevelRequiredText = nullptr;
    engine::AudioClip* GroundBuildSound = nullptr;
    engine::SceneObject* GroundBuyAmountShow = nullptr;

    // Run-time pools of pre-made texts and the next entry of each to hand out.
    std::vector<engine::SceneObject*> TempResourcesAmountShow;
    int Counter = 0;
    std::vector<engine::TextLabel*> TempWeaponRequiredText;
    int WeaponRequiredCounter = 0;

    static void describe(engine::FieldList<ResourcesDataScript>& f) {
        f.field("resourceData", &ResourcesDataScript::resourceData);
        f.field("ShowAmountText", &ResourcesDataScript::ShowAmountText);
        f.field("ParentObject", &ResourcesDataScript::ParentObject);
        f.field("TotalSpawn", &ResourcesDataScript::TotalSpawn);
        f.field("WeaponLevelRequiredText", &ResourcesDataScript::WeaponLevelRequiredText);
        f.field("GroundBuildSound", &ResourcesDataScript::GroundBuildSound);
        f.field("GroundBuyAmountShow", &ResourcesDataScript::GroundBuyAmountShow);
    }

    void SpawnAmountF(int ID, int Amount, engine::SceneObject* pos);
    void WeaponRequiredTextSpawnF(int ID, engine::SceneObject* pos);
    engine::AudioSource* ResourceHitAudioSourceF(int ID, engine::AudioSource* AS);
    engine::AudioSource* ResourceCollectAudioSourceF(int ID, engine::AudioSource* AS);
    engine::AudioSource* ResourceUseAudioSourceF(int ID, engine::AudioSource* AS);
    engine::AudioSource* SingleAudioSourceF(engine::AudioSource* AS);
    std::string GetIconF(int ID);
    engine::SceneObject* GroundBuyAmountF();

    // The catalogue entry's data asset, or null (with one warning) for an ID outside the
    // catalogue or an entry without data.
    ResourceData* dataOf(int ID);


    // What a player sees of the catalogue: how many resources, and each one's name and the
    // stored key of its count in world `world` (empty without data).
    int resourceCount() const { return static_cast<int>(resourceData.size()); }
    std::string countKey(int resourceID, int world) const;
    std::string resourceName(int resourceID) const;
protected:
    void onCreate() override;
    void onEnable() override;

private:
    engine::AudioSource* loadRandomClip(int ID, engine::AudioSource* AS,
                                        std::vector<engine::AudioClip*> ResourceData::*sounds, const char* what);
    // The local position that puts `entry`'s pivot where the camera sees `pos`.
    glm::vec3 screenPlaceOf(engine::SceneObject& entry, engine::SceneObject& pos);

    engine::WarnOnce warnOnce;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
