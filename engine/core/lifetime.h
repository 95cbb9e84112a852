#pragma once

#include <memory>

namespace engine {

// Whether a scene object or component is still there, for the Watches kept on it. It ends when
// the scene destroys its owner (or unloads) and at the latest when the owner is freed. The token
// is made on the first watch, so a target nobody watches pays only for an empty pointer.
class Lifetime {
public:
    std::weak_ptr<const void> token() const {
        if (!alive_ && !ended_) alive_ = std::make_shared<char>();
        return alive_;
    }
    void end() {
        ended_ = true;
        alive_.reset();
    }

private:
    mutable std::shared_ptr<const void> alive_;
    bool ended_ = false;
};

}  // namespace engine
