#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every sound started since the record was switched on, by clip name and scaled game time.
// Each name is kept once, so a start costs a few bytes however long the run.
class SoundStarts {
public:
    struct Start {
        std::string_view clip;
        double time = 0.0;
    };

    void add(std::string_view clip, double time);
    std::size_t size() const { return starts_.size(); }
    Start operator[](std::size_t i) const {
        return {names_[starts_[i].name], starts_[i].time};
    }

private:
    struct Entry {
        std::uint32_t name;
        double time;
    };
    std::vector<std::string> names_;
    std::vector<Entry> starts_;
};

}  // namespace engine
