/*
 * Finds an asset's content name by its dynamic type, with "DataAsset" for unregistered classes.
 */
#include "engine/core/data_asset.h"

#include "engine/core/class_registry.h"

namespace engine {

std::string_view DataAsset::className() const {
    const auto* info = AssetRegistry::shared().find(typeid(*this));
    return info ? std::string_view(info->name) : std::string_view("DataAsset");
}

}  // namespace engine
