#pragma once

#include "engine/core/component.h"

namespace game {

// Two process-wide flags about the current world's cave, cleared when a scene creates one of these.
class StaticVariableScript : public engine::Component {
public:
    static inline bool CaveWallDestroy = false;
    static inline bool CaveActiveCheck = false;

protected:
    void onCreate() override;
};

}  // namespace game
