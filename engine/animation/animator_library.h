#pragma once

#include "engine/animation/animator_data_reader.h"
#include "engine/core/process_service.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The animator files of one folder (the content's animators/), each read once per process and
// shared. A name is looked up in the folder's listing, never used as a path. An animator of a
// runtime without this service has no data (and says so once).
class AnimatorLibrary : public ProcessService {
public:
    explicit AnimatorLibrary(std::filesystem::path folder);

    // The data of animator `name` (file `name`.json), or an error naming file and field.
    // A fault is logged the first time it is met.
    const AnimatorDataResult& load(std::string_view name);

    // The names of the folder's animator files.
    const std::vector<std::string>& names();
    // Reads every file; one message per faulty file.
    std::vector<std::string> checkAll();

private:
    std::filesystem::path folder_;
    std::vector<std::string> names_;
    bool listed_ = false;
    std::map<std::string, AnimatorDataResult, std::less<>> cache_;
};

}  // namespace engine
