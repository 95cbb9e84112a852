/*
 * Turns an error into one line of text and uses that line as its identity when dropping repeats,
 * so errors with equal text count as the same problem.
 */
#include "engine/content/content_error.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

void removeRepeatedErrors(ContentErrors& errors, std::size_t from) {
    std::unordered_set<std::string> seen;
    const auto first = errors.begin() + static_cast<std::ptrdiff_t>(from);
    // `seen` is captured by reference because remove_if may copy the predicate, and the copies
    // must share one set.
    errors.erase(std::remove_if(first, errors.end(), [&](const ContentError& e) { return !seen.insert(e.text()).second; }),
                 errors.end());
}

std::string ContentError::text() const {
    std::string s = file;
    std::string where;
    auto part = [&](const char* label, const std::string& value) {
        if (value.empty()) return;
        where += where.empty() ? " " : ", ";
        where += label;
        where += value;
    };
    part("object ", object);
    part("component ", component);
    part("field ", field);
    s += where;
    s += ": ";
    s += message;
    return s;
}

}  // namespace engine
