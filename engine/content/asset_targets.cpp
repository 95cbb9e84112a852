/*
 * Resolves the names that FieldReader meets in data assets by asking the asset library. A lookup
 * that fails returns null and puts the reason in `why`, which the reader reports with the field's
 * path.
 */
#include "engine/content/asset_targets.h"

#include "engine/content/asset_library.h"

namespace engine {

SceneObject* AssetTargets::object(std::string_view, std::string& why) {
    why = "a data asset cannot refer to a scene object; name a prefab as {\"prefab\": name}";
    return nullptr;
}

SceneObject* AssetTargets::prefab(std::string_view name, std::string& why) {
    if (!library_.hasPrefab(name)) {
        why = "no prefab named \"" + std::string(name) + "\"";
        return nullptr;
    }
    SceneObject* t = library_.prefabTemplate(name, errors_);
    // The name is known at this point, so null means the build failed, now or on an earlier
    // request.
    if (!t) why = "prefab \"" + std::string(name) + "\" could not be built";
    return t;
}

DataAsset* AssetTargets::asset(std::string_view name, std::string& why) {
    DataAsset* a = library_.find(name);
    if (!a) why = "no data asset named \"" + std::string(name) + "\"";
    return a;
}

}  // namespace engine
