/*
 * Settles where saves go: the requested folder, else SDL's per-user path, else "save" under the
 * working directory.
 */
#include "app/save_folder.h"

#include <SDL.h>

namespace app {

std::filesystem::path saveFolder(const std::string& requested) {
    std::filesystem::path folder;
    if (!requested.empty()) {
        folder = requested;
    } else if (char* pref = SDL_GetPrefPath("Acre", "Acre")) {
        folder = pref;
        // The string from SDL_GetPrefPath belongs to the caller.
        SDL_free(pref);
    } else {
        folder = std::filesystem::current_path() / "save";
    }
    std::error_code ec;
    // With ec, a failure does not throw.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace app
