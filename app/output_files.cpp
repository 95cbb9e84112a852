#include "app/output_files.h"

#include "engine/store/key_value_store.h"

#include <utility>
#include <vector>

namespace app {
namespace {

// `path` made absolute, with every link and ".." of its existing part resolved; empty when that fails.
std::filesystem::path resolved(const std::filesystem::path& path) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    if (ec) return {};
    const auto canonical = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? std::filesystem::path() : canonical;
}

// The same file by its resolved path (it need not exist yet), or by its inode (a hard link).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    const auto resolvedA = resolved(a);
    if (!resolvedA.empty() && resolvedA == resolved(b)) return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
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
