#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One problem found in a content file, with where it is.
struct ContentError {
    std::string file;       // relative to the content folder, e.g. "scenes/Valley.json"
    std::string object;     // path of the object in its file, empty when not about one
    std::string component;  // class name, empty when not about one
    std::string field;      // field path, e.g. "Offsets[2].x"
    std::string message;

    // "scenes/Valley.json: object World/Post, component Wobble, field _time: expected float, got string"
    std::string text() const;
};

using ContentErrors = std::vector<ContentError>;

// Drops each error from `from` on whose text an earlier one from there already has; keeps the order.
void removeRepeatedErrors(ContentErrors& errors, std::size_t from = 0);

}  // namespace engine
