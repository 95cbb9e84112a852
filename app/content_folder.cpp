#include "app/content_folder.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::filesystem::path contentFolder(const std::string& asked) {
    std::error_code ec;
    if (!asked.empty()) return fs::path(asked);
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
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
