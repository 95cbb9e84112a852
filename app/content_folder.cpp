/*
 * Picks the folder that content is read from and puts into words why a folder cannot be used.
 * contentFolder() returns an asked-for path unchecked, so contentFolderProblem() has to be run on
 * its result before loading.
 */
#include "app/content_folder.h"

#include <string_view>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::filesystem::path contentFolder(const std::string& asked) {
    std::error_code ec;
    if (!asked.empty()) return fs::path(asked);
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // For /a/b/build/acre this tries /a/b/build, /a/b, /a and then /. The root is its own parent,
    // so the loop needs the explicit break to end.
    if (!ec)
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "content" / "scenes", ec)) return dir / "content";
            if (dir == dir.root_path()) break;
        }
#ifdef ACRE_SOURCE_DIR
    if (fs::is_directory(fs::path(ACRE_SOURCE_DIR) / "content", ec)) return fs::path(ACRE_SOURCE_DIR) / "content";
#endif
    return {};
}

}  // namespace app

namespace app {

std::string contentFolderProblem(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return "content folder " + dir.string() + " does not exist";
    if (!fs::is_directory(dir, ec)) return "content folder " + dir.string() + " is not a folder";
    bool anyScene = false;
    for (const char* part : {"scenes", "prefabs", "data"}) {
        const fs::path folder = dir / part;
        // A folder that cannot be opened sets ec and is passed over, so only a lack of scenes is
        // reported, not missing prefabs or data.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".json") continue;
            // Follows links: a link to a file is a file.
            if (!fs::is_regular_file(it->path(), ec)) return it->path().string() + " is not a file";
            if (part == std::string_view("scenes")) anyScene = true;
        }
        ec.clear();
    }
    if (!anyScene) return "content folder " + dir.string() + " holds no scene (no scenes/*.json)";
    return {};
}

}  // namespace app
