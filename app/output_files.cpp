#include "app/output_files.h"

#include "engine/store/key_value_store.h"

#include <utility>
#include <vector>

namespace app {
namespace {

// The same file by its resolved path (it need not exist yet), or by its inode (a hard link).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    const auto resolvedA = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec), ec);
    const auto resolvedB = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec), ec);
    if (!ec && resolvedA == resolvedB) return true;
    std::error_code linked;
    return std::filesystem::equivalent(a, b, linked) && !linked;
}

}  // namespace

std::string outputFileProblem(const Options& options, const std::filesystem::path& saveFile) {
    std::vector<std::pair<const char*, std::string>> outputs;
    if (!options.record.empty()) outputs.emplace_back("--record", options.record);
    if (!options.dumpState.empty()) outputs.emplace_back("--dump-state", options.dumpState);
    for (const auto& shot : options.screenshots) outputs.emplace_back("--screenshot", shot.file);
    for (const auto& [option, file] : outputs)
        for (const auto& part : engine::KeyValueStore::filesOf(saveFile))
            if (sameFile(file, part))
                return std::string(option) + " " + file + " would overwrite the save (" + part.string() +
                       "); name another file";
    return {};
}

}  // namespace app
