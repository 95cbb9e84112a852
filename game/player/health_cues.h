#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/subscriptions.h"

#include <string>

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class CharacterHealthScript;
class CharacterMovementScript;
class NoticeBubble;

// What the player's health says out loud: "full" over the character when it walks onto food
// too well fed to eat it, a word when it is knocked out and another, with a sound, when it is
// back on its feet.
class HealthCues : public engine::Component {
public:
    CharacterHealthScript* health = nullptr;
    CharacterMovementScript* movement = nullptr;
    NoticeBubble* notice = nullptr;
    engine::AudioSource* BackSound = nullptr;
    std::string FullText = "Full";
    std::string DownText = "Knocked out!";
    std::string BackText = "Back on your feet";
    float FullEvery = 2.0f;  // seconds between two "full"s

    static void describe(engine::FieldList<HealthCues>& f);

    void onTriggerEnter(engine::Collider& other) override;
    // Notices a death and the coming back; on the frame event while enabled.
    void UpdateFunction();

protected:
    void onEnable() override;

private:
    void say(const std::string& text);

    bool dead_ = false;
    double lastFull_ = -1.0e9;

    engine::Subscriptions handlers_{this};
};

}  // namespace game
