/*
 * Answers events with things looked up by resource ID: pop-up texts over a place in the world,
 * sound clips and icon names. onCreate fills two pools of copies; the spawn handlers take entries
 * from them in turn, fill in the content, place them through screenPlaceOf and only then switch
 * them on. The handlers look IDs up through dataOf, which gives null for a bad ID, so its callers
 * must cope with null. Sound handlers only load a clip into the caller's source; playing it is
 * left to the caller.
 */
#include "game/economy/resources_data_script.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/template_copy.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/screen_placement.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_controller_script.h"
#include "game/economy/resource_amount_show_script.h"
#include "game/economy/resources_calculation_script.h"

#include <algorithm>

namespace game {

void ResourcesDataScript::onCreate() {
    // Comes before the ParentObject check so that the templates are hidden even when no copies are
    // made.
    if (ShowAmountText) ShowAmountText->setActive(false);
    if (GroundBuyAmountShow) GroundBuyAmountShow->setActive(false);
    if (WeaponLevelRequiredText) WeaponLevelRequiredText->object().setActive(false);

    if (!ParentObject) {
        if (TotalSpawn > 0)
            engine::log::warning(object().name + ": ResourcesDataScript has no ParentObject; no pop-ups are made");
        return;
    }
    engine::SceneObject& parent = ParentObject->object();
    const glm::vec3 at = parent.position();
    const glm::quat turn = parent.rotation();
    for (int i = 0; i < TotalSpawn; ++i) {
        if (ShowAmountText)
            TempResourcesAmountShow.push_back(&engine::copyTemplate(*ShowAmountText, at, turn, &parent));
        if (WeaponLevelRequiredText) {
            engine::SceneObject& copy = engine::copyTemplate(WeaponLevelRequiredText->object(), at, turn, &parent);
            TempWeaponRequiredText.push_back(copy.getComponent<engine::TextLabel>());
        }
    }
}

void ResourcesDataScript::onEnable() {
    handlers_.add<&ResourcesDataScript::SpawnAmountF>(SpawnAmount);
    handlers_.add<&ResourcesDataScript::WeaponRequiredTextSpawnF>(WeaponRequiredTextSpawn);
    handlers_.add<&ResourcesDataScript::ResourceHitAudioSourceF>(ResourceHitAudioSource);
    handlers_.add<&ResourcesDataScript::ResourceCollectAudioSourceF>(ResourceCollectAudioSource);
    handlers_.add<&ResourcesDataScript::ResourceUseAudioSourceF>(ResourceUseAudioSource);
    handlers_.add<&ResourcesDataScript::SingleAudioSourceF>(SingleAudioSource);
    handlers_.add<&ResourcesDataScript::GetIconF>(GetResourceIcon);
    handlers_.add<&ResourcesDataScript::GroundBuyAmountF>(GroundBuyAmountShowD);
}

// The warning key holds the ID, so each bad ID is reported once instead of on every request. Null
// covers both an ID outside the catalogue and an entry left without data.
ResourceData* ResourcesDataScript::dataOf(int ID) {
    if (ID < 0 || ID >= static_cast<int>(resourceData.size())) {
        warnOnce("id" + std::to_string(ID), "resource ID " + std::to_string(ID) + " is outside the catalogue of " +
                                                std::to_string(resourceData.size()));
        return nullptr;
    }
    ResourceData* d = resourceData[static_cast<std::size_t>(ID)].resourceData;
    if (!d) warnOnce("data" + std::to_string(ID), "catalogue entry " + std::to_string(ID) + " has no resourceData");
    return d;
}

// Finds the local position at which `entry` lies over the pixel where `pos` appears: world to
// screen through the camera, then screen to local through a layout computed for this call. Only x
// and y are new; z stays the entry's own.
glm::vec3 ResourcesDataScript::screenPlaceOf(engine::SceneObject& entry, engine::SceneObject& pos) {
    // The game controller's camera comes first, then the scene's main camera. With neither, the
    // entry's present position is returned, so the text still shows where it was.
    engine::Camera* cam = GameControllerScript::Instance ? GameControllerScript::Instance->Cam : nullptr;
    if (!cam) cam = engine::Camera::main(scene());
    if (!cam) {
        warnOnce("camera", "no camera to place screen texts with");
        return entry.localPosition;
    }
    static const engine::Screen fallbackScreen;
    const engine::Screen* screen = runtime().services().find<engine::Screen>();
    if (!screen) screen = &fallbackScreen;
    const glm::vec3 p = cam->worldToScreenPoint(pos.position(), screen->size());

    engine::UiLayout layout;
    layout.compute(scene(), *screen);
    const glm::vec2 offset = engine::localPositionAtPixel(layout, *screen, entry, {p.x, p.y});
    return {offset.x, offset.y, entry.localPosition.z};
}

void ResourcesDataScript::SpawnAmountF(int ID, int Amount, engine::SceneObject* pos) {
    if (TempResourcesAmountShow.empty()) {
        warnOnce("amounts", "no amount pop-ups to show");
        return;
    }
    // The pool is a ring: with 3 entries and Counter at 2, entry 2 is taken and Counter returns to
    // 0. A Counter outside the list is first brought back to the start.
    if (Counter < 0 || Counter >= static_cast<int>(TempResourcesAmountShow.size())) Counter = 0;
    engine::SceneObject* entry = TempResourcesAmountShow[static_cast<std::size_t>(Counter)];
    Counter = Counter + 1 >= static_cast<int>(TempResourcesAmountShow.size()) ? 0 : Counter + 1;

    ResourceData* data = dataOf(ID);
    auto* show = entry->getComponent<ResourceAmountShowScript>();
    if (show) show->DataSet(data ? data->Icon : std::string(), Amount);
    if (pos) {
        const glm::vec3 place = screenPlaceOf(*entry, *pos);
        if (show) show->PlaceAt(place);
        else entry->localPosition = place;
    }
    // Comes last: switching on a ResourceAmountShowScript starts a drift from the position held at
    // that moment, and a later PlaceAt would cancel it.
    entry->setActive(true);
}

void ResourcesDataScript::WeaponRequiredTextSpawnF(int ID, engine::SceneObject* pos) {
    if (TempWeaponRequiredText.empty()) {
        warnOnce("weapon texts", "no weapon-required texts to show");
        return;
    }
    if (WeaponRequiredCounter < 0 || WeaponRequiredCounter >= static_cast<int>(TempWeaponRequiredText.size()))
        WeaponRequiredCounter = 0;
    engine::TextLabel* label = TempWeaponRequiredText[static_cast<std::size_t>(WeaponRequiredCounter)];
    WeaponRequiredCounter =
        WeaponRequiredCounter + 1 >= static_cast<int>(TempWeaponRequiredText.size()) ? 0 : WeaponRequiredCounter + 1;
    // The counter has already moved on, so an entry without a label costs one request and the next
    // request gets the entry after it.
    if (!label) return;

    if (ResourceData* data = dataOf(ID)) label->text = data->WeaponRequiredText;
    engine::SceneObject& entry = label->object();
    if (pos) entry.localPosition = screenPlaceOf(entry, *pos);
    entry.setActive(true);
}

// `sounds` picks the list to draw from, so the three per-resource sound handlers share this one
// path; `what` serves only the warning.
engine::AudioSource* ResourcesDataScript::loadRandomClip(int ID, engine::AudioSource* AS,
                                                         std::vector<engine::AudioClip*> ResourceData::*sounds,
                                                         const char* what) {
    // Without a clip to load the source comes back as none, so the caller does not replay
    // whatever the shared source played last.
    if (!AS) return nullptr;
    ResourceData* data = dataOf(ID);
    if (!data) return nullptr;
    const auto& clips = data->*sounds;
    if (clips.empty()) {
        warnOnce(std::string(what) + std::to_string(ID),
                 "resource " + std::to_string(ID) + " has no " + what + " clips");
        return nullptr;
    }
    // The upper bound must be exclusive: for 3 clips the index has to be 0, 1 or 2.
    AS->setClip(clips[static_cast<std::size_t>(runtime().random.range(0, static_cast<int>(clips.size())))]);
    return AS;
}

engine::AudioSource* ResourcesDataScript::ResourceHitAudioSourceF(int ID, engine::AudioSource* AS) {
    return loadRandomClip(ID, AS, &ResourceData::ResourcesHitSound, "ResourcesHitSound");
}

engine::AudioSource* ResourcesDataScript::ResourceCollectAudioSourceF(int ID, engine::AudioSource* AS) {
    return loadRandomClip(ID, AS, &ResourceData::ResourceCollectSound, "ResourceCollectSound");
}

engine::AudioSource* ResourcesDataScript::ResourceUseAudioSourceF(int ID, engine::AudioSource* AS) {
    return loadRandomClip(ID, AS, &ResourceData::ResourceUseSound, "ResourceUseSound");
}

engine::AudioSource* ResourcesDataScript::SingleAudioSourceF(engine::AudioSource* AS) {
    if (AS) AS->setClip(GroundBuildSound);
    return AS;
}

std::string ResourcesDataScript::GetIconF(int ID) {
    ResourceData* data = dataOf(ID);
    return data ? data->Icon : std::string();
}

// Hands out the object itself, not a copy, so all callers share it; onCreate left it hidden.
engine::SceneObject* ResourcesDataScript::GroundBuyAmountF() { return GroundBuyAmountShow; }

std::string ResourcesDataScript::countKey(int resourceID, int world) const {
    // Does its own range check instead of calling dataOf, which is not const and warns; here a bad
    // ID quietly gives an empty key.
    const ResourceData* d = resourceID >= 0 && resourceID < resourceCount() ? resourceData[static_cast<std::size_t>(resourceID)].resourceData : nullptr;
    return d ? ResourcesCalculationScript::CountKey(world, d->ResourcesSaveName) : std::string();
}

std::string ResourcesDataScript::resourceName(int resourceID) const {
    const ResourceData* d = resourceID >= 0 && resourceID < resourceCount() ? resourceData[static_cast<std::size_t>(resourceID)].resourceData : nullptr;
    // The data asset's own name, not the catalogue's ResourceName; "?" stands for a bad ID or an
    // entry without data.
    return d ? d->assetName : std::string("?");
}

}  // namespace game
