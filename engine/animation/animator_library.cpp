/*
 * Finds animator files through a folder listing made once, parses a file when its name is first
 * asked for, and keeps the result, good or bad, for later calls. Both the listing and the results
 * stay as first read, so changes on disk are not picked up.
 */
#include "engine/animation/animator_library.h"

#include "engine/core/log.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

AnimatorLibrary::AnimatorLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

const std::vector<std::string>& AnimatorLibrary::names() {
    if (listed_) return names_;
    listed_ = true;
    std::error_code ec;
    // The error_code overloads end the walk instead of throwing, so a missing folder gives an
    // empty list.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& p = it->path();
        if (p.extension() == ".json" && it->is_regular_file(ec)) names_.push_back(p.stem().string());
    }
    // Directory order is unspecified; sorting keeps the listing and the order of checkAll's
    // messages stable.
    std::sort(names_.begin(), names_.end());
    return names_;
}

const AnimatorDataResult& AnimatorLibrary::load(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const auto& listing = names();
    const std::string key(name);
    AnimatorDataResult result;
    const std::string label = (folder_ / (key + ".json")).string();
    if (std::find(listing.begin(), listing.end(), key) == listing.end()) {
        result.error = "no animator \"" + key + "\" in " + folder_.string();
    } else {
        std::ifstream in(folder_ / (key + ".json"), std::ios::binary);
        if (!in.is_open()) {
            result.error = label + ": cannot be read";
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            result = readAnimatorData(text.str(), key, label);
        }
    }
    if (!result.error.empty()) log::error(result.error);
    // Failures are cached too, which keeps their log line from repeating. Map entries do not move,
    // so returned references survive later loads.
    return cache_.emplace(key, std::move(result)).first->second;
}

std::vector<std::string> AnimatorLibrary::checkAll() {
    std::vector<std::string> faults;
    for (const auto& n : names()) {
        const auto& r = load(n);
        if (!r.error.empty()) faults.push_back(r.error);
    }
    return faults;
}

}  // namespace engine
