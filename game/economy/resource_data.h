#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/data_asset.h"
#include "engine/core/fields.h"

#include <string>
#include <vector>

namespace game {

// What the game knows about one resource: its icon, messages, stored-count key and sounds.
class ResourceData : public engine::DataAsset {
public:
    std::string Icon;  // picture name of the UI picture library
    std::string WeaponRequiredText;
    std::string ResourcesSaveName;  // suffix of the stored-count key; unique per resource
    std::vector<engine::AudioClip*> ResourcesHitSound;
    std::vector<engine::AudioClip*> ResourceCollectSound;
    std::vector<engine::AudioClip*> ResourceUseSound;

    static void describe(engine::FieldList<ResourceData>& f) {
        f.field("Icon", &ResourceData::Icon);
        f.field("WeaponRequiredText", &ResourceData::WeaponRequiredText);
        f.field("ResourcesSaveName", &ResourceData::ResourcesSaveName);
        f.field("ResourcesHitSound", &ResourceData::ResourcesHitSound);
        f.field("ResourceCollectSound", &ResourceData::ResourceCollectSound);
        f.field("ResourceUseSound", &ResourceData::ResourceUseSound);
    }
};

}  // namespace game
