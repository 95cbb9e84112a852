#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PoseKind { Idle, Run, Swing, Sit, Hurt, Standing };

// One posed part of a character, in the character's own space (feet at the origin, facing +z).
struct PosedPart {
    std::string mesh;  // part or held mesh kind
    glm::mat4 local;
};

// Places the parts of a procedural character for a pose at a normalised time.
class CharacterPoser {
public:
    // Parts are named "<character>.<part>"; `fourLegs` selects the four-legged set (body, head,
    // four legs) over the two-legged one (body, head, two arms, two legs). `width` scales the
    // body sideways (1 = as built); `held` names a mesh to put in the right hand of a two-legged
    // character, or is empty.
    static void pose(std::string_view character, bool fourLegs, PoseKind pose, float normalizedTime, float width,
                     std::string_view held, std::vector<PosedPart>& out);
};

}  // namespace engine
