#include "engine/content/content_error.h"

namespace engine {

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
