#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PoseKind { Idle, Run, Swing, Sit, Hurt, Standing };

// One posed part of a character, in the character's own space (feet at the origin, facing +z).
struct PosedPart {
    std::string mesh;  // part or weapon mesh kind
    glm::mat4 local;
};

// Places the parts of a procedural character for a pose at a normalised time.
class CharacterPoser {
public:
    // Maps an animator state name ("Idle", "Run", "AI_Run", "Cut_Wool", "GetHit", "Sitting", ...).
    static PoseKind poseFor(std::string_view stateName);

    // `character` is "player", "helper" or "creature"; `width` scales the body sideways (1 = as built);
    // `held` names a weapon mesh to put in the right hand, or is empty.
    static void pose(std::string_view character, PoseKind pose, float normalizedTime, float width,
                     std::string_view held, std::vector<PosedPart>& out);
};

}  // namespace engine
