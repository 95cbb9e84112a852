#pragma once

#include <string>
#include <string_view>

namespace engine {

// A read-only record shared by every scene that refers to it, loaded once per process.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    // The class name content files use for it (from its registration).
    std::string_view className() const;
    std::string assetName;  // the name content files use to refer to it
};

}  // namespace engine
