#pragma once

#include "engine/content/content_error.h"
#include "engine/content/field_reader.h"

namespace engine {

class AssetLibrary;

// What fields of data assets may name: other assets and prefab templates, never scene objects.
// Scene files add their own objects on top (see SceneLoader).
class AssetTargets : public ReferenceTargets {
public:
    AssetTargets(AssetLibrary& library, ContentErrors& errors) : library_(library), errors_(errors) {}

    SceneObject* object(std::string_view path, std::string& why) override;
    SceneObject* prefab(std::string_view name, std::string& why) override;
    DataAsset* asset(std::string_view name, std::string& why) override;

private:
    AssetLibrary& library_;
    ContentErrors& errors_;
};

}  // namespace engine
