#include "game/presentation/game_look.h"

#include <glm/geometric.hpp>

namespace game {

namespace {

engine::Palette palette() {
    engine::Palette p;
    p.light.sunDir = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.35f));
    p.light.sunColor = {0.74f, 0.64f, 0.50f};
    p.light.skyLight = {0.52f, 0.58f, 0.70f};
    p.light.groundLight = {0.44f, 0.38f, 0.32f};
    p.zenith = {0.36f, 0.62f, 0.94f};
    p.skyBlue = {0.60f, 0.80f, 0.98f};
    p.horizon = {1.00f, 0.88f, 0.72f};
    // Distant ground fades to a haze between the horizon glow and the blue above it.
    p.fog = {0.84f, 0.87f, 0.86f};
    return p;
}

engine::CharacterRules characterRules() {
    engine::CharacterRules r;
    r.overLayer = 1;  // the player's attack layer, a creature's strike layer
    r.hurtTint = {1.0f, 0.75f, 0.72f, 1.0f};
    // The player's body shape thins with hunger (its first blend weight, 100 when full).
    r.widthBase = 0.72f;
    r.widthPerBlend = 0.38f;
    return r;
}

}  // namespace

void registerGameLook(engine::MeshLibrary& library) {
    library.setPalette(palette());
    library.setCharacterRules(characterRules());
    // Every state of content/animators, and the fixed poses scenes give renderers.
    using engine::PoseKind;
    const std::pair<const char*, PoseKind> poses[] = {
        {"Idle", PoseKind::Idle},          {"Hunger", PoseKind::Idle},       {"Run", PoseKind::Run},
        {"AI_Run", PoseKind::Run},         {"Cut_Wool", PoseKind::Swing},    {"AI_Hit", PoseKind::Swing},
        {"Attack_Animation", PoseKind::Swing}, {"Get_Damage", PoseKind::Hurt}, {"Sitting", PoseKind::Sit},
        {"Standing_Pose", PoseKind::Standing},
    };
    for (const auto& [state, pose] : poses) library.addPose(state, pose);
}

}  // namespace game
