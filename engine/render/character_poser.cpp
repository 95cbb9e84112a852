/*
 * Turns a pose and a time into one matrix for each body part. anglesFor() first reduces the pose
 * to a small set of angles and offsets, and pose() then chains transforms outward from the body or
 * hips to the limbs, so a child part follows its parent. The result depends only on the arguments,
 * and parts are appended to the output list without clearing it.
 */
#include "engine/render/character_poser.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using glm::mat4;
using glm::vec3;

// These helpers multiply on the right, so each step acts in the frame built so far. Translating to
// a joint and then rotating therefore turns the part about that joint.
mat4 translate(const mat4& m, vec3 v) { return glm::translate(m, v); }
// Positive pitch swings a hanging limb forwards (towards +z).
mat4 pitch(const mat4& m, float deg) { return glm::rotate(m, glm::radians(-deg), vec3(1, 0, 0)); }
// Positive lean tips an upright part (or a nose along +z) forwards and down.
mat4 lean(const mat4& m, float deg) { return glm::rotate(m, glm::radians(deg), vec3(1, 0, 0)); }
mat4 roll(const mat4& m, float deg) { return glm::rotate(m, glm::radians(deg), vec3(0, 0, 1)); }
mat4 yaw(const mat4& m, float deg) { return glm::rotate(m, glm::radians(deg), vec3(0, 1, 0)); }

// Eases from 0 to 1 with no slope at either end. The clamp lets the stages of a swing hold their
// value before and after their own time span.
float smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Pitch, yaw, roll and limb values are degrees; bodyY and bodyBob are distances. breathe is added
// to the body's vertical scale. Everything starts at zero, so a pose sets only what it moves.
struct Angles {
    float bodyPitch = 0, bodyYaw = 0, bodyY = 0, bodyBob = 0, breathe = 0;
    float headPitch = 0;
    float armL = 0, armR = 0, armLRoll = 0, armRRoll = 0;
    float legL = 0, legR = 0;
};

// Expects t within 0 to 1. One unit is a full turn of phase, so the sine-driven loops end where
// they began.
Angles anglesFor(PoseKind pose, float t) {
    Angles a;
    const float phase = t * glm::two_pi<float>();
    switch (pose) {
        case PoseKind::Idle:
            a.breathe = 0.02f * std::sin(phase);
            a.armL = 4.0f * std::sin(phase);
            a.armR = -4.0f * std::sin(phase);
            a.armLRoll = -6.0f;
            a.armRRoll = 6.0f;
            break;
        case PoseKind::Run:
            // Each arm swings against the leg on its side. The absolute sine makes the body rise
            // twice per cycle, once for each step.
            a.legL = 38.0f * std::sin(phase);
            a.legR = -a.legL;
            a.armL = -45.0f * std::sin(phase);
            a.armR = -a.armL;
            a.bodyPitch = 10.0f;
            a.bodyBob = 0.06f * std::abs(std::sin(phase));
            break;
        case PoseKind::Swing: {
            // Wind up over the first 40 %, strike by 55 %, settle back.
            const float up = smooth(t / 0.4f), strike = smooth((t - 0.4f) / 0.15f), back = smooth((t - 0.6f) / 0.4f);
            // The right arm is at -150 degrees at t = 0.4, at 70 by 0.55 and back at 0 by 1. The
            // weights in each of these sums cancel out, which brings the arms and yaw back to
            // rest.
            a.armR = -150.0f * up + 220.0f * strike - 70.0f * back;
            a.armL = 20.0f * strike - 20.0f * back;
            a.bodyYaw = -25.0f * up + 45.0f * strike - 20.0f * back;
            a.bodyPitch = 12.0f * strike * (1.0f - back);
            a.legL = 15.0f;
            a.legR = -10.0f;
            break;
        }
        case PoseKind::Sit:
            a.bodyY = -0.22f;
            a.legL = a.legR = 85.0f;
            a.armL = a.armR = 25.0f;
            a.breathe = 0.015f * std::sin(phase);
            break;
        case PoseKind::Hurt: {
            // Half a sine wave: the recoil is zero at the start, full at t = 0.5 and gone at the
            // end.
            const float k = std::sin(std::min(t, 1.0f) * glm::pi<float>());
            a.bodyPitch = -18.0f * k;
            a.headPitch = -10.0f * k;
            a.armLRoll = -50.0f * k;
            a.armRRoll = 50.0f * k;
            a.armL = a.armR = 20.0f * k;
            break;
        }
        case PoseKind::Standing: {
            // k falls from 1 to 0, starting from the same offsets and angles as Sit. Changing them
            // there without changing them here would make the character jump when it gets up.
            const float k = 1.0f - smooth(t);
            a.bodyY = -0.22f * k;
            a.legL = a.legR = 85.0f * k;
            a.armL = a.armR = 25.0f * k;
            a.bodyPitch = 15.0f * std::sin(smooth(t) * glm::pi<float>());
            break;
        }
    }
    return a;
}

}  // namespace

void CharacterPoser::pose(std::string_view character, bool fourLegs, PoseKind pose, float t, float width, std::string_view held,
                          std::vector<PosedPart>& out) {
    const std::string c(character);
    // Looping poses wrap; one-shot poses hold their last frame.
    const bool loops = pose == PoseKind::Idle || pose == PoseKind::Run || pose == PoseKind::Sit;
    // A looping time of 2.25 becomes 0.25, while a one-shot time of 1.7 becomes 1.
    const Angles a = anglesFor(pose, loops ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f));
    if (fourLegs) {
        // Four legs, a long body and a head that dips when it strikes.
        const float hip = 0.32f;
        mat4 body = translate(mat4(1.0f), {0, hip + 0.3f + a.bodyBob + a.bodyY * 0.5f, 0});
        body = lean(body, a.bodyPitch * 0.5f);
        // The stretch goes only into the emitted matrix. Keeping it out of `body` stops the head
        // and legs from inheriting it, which is why the leg positions take width separately.
        out.push_back({c + ".body", glm::scale(body, {width, 1.0f + a.breathe, 1.0f})});
        mat4 head = translate(body, {0, 0.08f, 0.45f});
        head = lean(head, pose == PoseKind::Swing ? 25.0f * std::sin(t * glm::pi<float>()) : a.headPitch);
        out.push_back({c + ".head", head});
        const float legSwing = pose == PoseKind::Run ? a.legL : pose == PoseKind::Swing ? 10.0f * std::sin(t * 6.28f) : 0.0f;
        const vec3 legs[] = {{-0.22f, -0.2f, 0.32f}, {0.22f, -0.2f, 0.32f}, {-0.22f, -0.2f, -0.32f}, {0.22f, -0.2f, -0.32f}};
        for (int i = 0; i < 4; ++i) {
            // Legs 0 and 3 are diagonally opposite and swing together, against the other pair.
            const float s = (i == 0 || i == 3) ? 1.0f : -1.0f;
            out.push_back({c + ".leg", pitch(translate(body, legs[i] * vec3(width, 1, 1)), legSwing * s)});
        }
        return;
    }

    const float hipY = 0.46f + a.bodyY + a.bodyBob;
    mat4 root = translate(mat4(1.0f), {0, hipY, 0});
    root = yaw(root, a.bodyYaw);
    // Legs hang from root and the upper parts from body, so leaning forward leaves the legs in
    // place while a yaw turns everything.
    const mat4 body = lean(root, a.bodyPitch);
    out.push_back({c + ".body", glm::scale(body, {width, 1.0f + a.breathe, 1.0f})});
    out.push_back({c + ".head", lean(translate(body, {0, 0.48f + a.breathe * 0.5f, 0}), a.headPitch)});

    // Only the body's share grows with width: 1 gives 0.33 and 1.5 gives 0.46.
    const float shoulder = 0.26f * width + 0.07f;
    const mat4 armL = roll(pitch(translate(body, {-shoulder, 0.44f, 0}), a.armL), a.armLRoll);
    const mat4 armR = roll(pitch(translate(body, {shoulder, 0.44f, 0}), a.armR), a.armRRoll);
    out.push_back({c + ".arm", armL});
    out.push_back({c + ".arm", armR});
    // Built on armR, so the held mesh follows every arm movement. Its name is used as given,
    // without the character prefix.
    if (!held.empty()) {
        // The grip sits in the right hand, the held mesh's head pointing forwards out of the fist.
        out.push_back({std::string(held), lean(translate(armR, {0, -0.36f, 0.02f}), 90.0f)});
    }
    const float hipX = 0.12f * width;
    out.push_back({c + ".leg", pitch(translate(root, {-hipX, 0.0f, 0}), a.legL)});
    out.push_back({c + ".leg", pitch(translate(root, {hipX, 0.0f, 0}), a.legR)});
}

}  // namespace engine
