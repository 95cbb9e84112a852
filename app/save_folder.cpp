/*
 * Chooses the save folder: the one asked for, else SDL's per-user path, else "save" under the
 * current directory when SDL gives none.
 */
#include "app/save_folder.h"

#include <SDL.h>

namespace app {

std::filesystem::path saveFolder(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (char* pref = SDL_GetPrefPath("Acre", "Acre")) {
        // Copied into `folder` before SDL's string is freed.
        std::filesystem::path folder = pref;
        SDL_free(pref);
        return folder;
    }
    return std::filesystem::current_path() / "save";
}

std::filesystem::path saveFile(const std::filesystem::path& folder) { return folder / "acre-save.sqlite"; }

}  // namespace app
