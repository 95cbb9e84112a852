/*
 * Checks a content folder and reports the result as text and exit code. A folder that is not found
 * or not usable ends the run early; otherwise the errors of both checks share one list, which
 * decides the printed count and the code.
 */
#include "app/validate_command.h"

#include "app/content_folder.h"
#include "engine/content/content_scenes.h"
#include "game/core/stored_key_collisions.h"

#include <iostream>

namespace app {

int runValidation(const Options& options) {
    const auto dir = contentFolder(options.content);
    if (dir.empty()) {
        std::cerr << "acre: no content folder\n";
        return 1;
    }
    // An empty text means no problem.
    if (const std::string problem = contentFolderProblem(dir); !problem.empty()) {
        std::cerr << "acre: " << problem << "\n";
        return 1;
    }
    auto errors = engine::validateContent(dir);
    // Saved progress that two worlds' objects would share.
    for (auto& e : game::StoredKeyCollisions::check(dir)) errors.push_back(std::move(e));
    for (const auto& e : errors) std::cerr << e.text() << "\n";
    std::cout << dir.string() << ": " << errors.size() << (errors.size() == 1 ? " problem" : " problems") << "\n";
    return errors.empty() ? 0 : 1;
}

}  // namespace app
