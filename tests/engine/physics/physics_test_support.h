/*
 * Builds the boxes, floor and walker that the physics tests share, and records trigger
 * notifications as text. The add functions create an object in the given scene, place it and fill
 * in its component, then hand back a reference so that the caller can add more to it. TriggerLog
 * appends to a list owned by the test, so the order of events across several objects can be
 * compared in one place.
 */
#pragma once

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"

#include <string>
#include <vector>

namespace acre_test {

// One physics step per frame.
constexpr double kStep = 0.02;

// The position is the middle of the box, so a box standing on the floor needs y at half its
// height.
inline engine::SceneObject& addBox(engine::Scene& s, const std::string& name, glm::vec3 position, glm::vec3 size,
                                   bool trigger = false, bool moves = false) {
    engine::SceneObject& o = s.createObject(name);
    o.localPosition = position;
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    box.movesWithObject = moves;
    return o;
}

// A 40 x 40 floor whose top is at y = 0.
inline engine::SceneObject& addFloor(engine::Scene& s) {
    return addBox(s, "Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
}

// A controller 2 high, radius 0.5, feet at the object's position.
inline engine::CharacterController& addWalker(engine::Scene& s, const std::string& name, glm::vec3 feet) {
    engine::SceneObject& o = s.createObject(name);
    o.localPosition = feet;
    auto& cc = o.addComponent<engine::CharacterController>();
    // Half the height, which puts the lower end at the object's position. Changing height means
    // changing this too.
    cc.center = {0.0f, 1.0f, 0.0f};
    cc.radius = 0.5f;
    cc.height = 2.0f;
    cc.stepOffset = 0.3f;
    cc.slopeLimit = 45.0f;
    cc.skinWidth = 0.02f;
    return cc;
}

// Writes "<label> enter|stay|exit <other object's name>/<other tag>" for every notification.
class TriggerLog : public engine::Component {
public:
    TriggerLog() = default;
    // Keeps only a pointer to the list, which must therefore outlive the component.
    TriggerLog(std::vector<std::string>& out, std::string label) : out_(&out), label_(std::move(label)) {}
    void onTriggerEnter(engine::Collider& other) override { note("enter", other); }
    void onTriggerStay(engine::Collider& other) override { note("stay", other); }
    void onTriggerExit(engine::Collider& other) override { note("exit", other); }

private:
    void note(const char* what, engine::Collider& other) {
        // A default-constructed log has no list and drops its notes.
        if (out_) out_->push_back(label_ + " " + what + " " + other.object().name + "/" + other.object().tag);
    }
    std::vector<std::string>* out_ = nullptr;
    std::string label_;
};

}  // namespace acre_test
