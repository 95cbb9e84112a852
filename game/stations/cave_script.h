#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/stations/cave_stone_script.h"

#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class BoxCollider;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace game {

// The cave at the end of a world: a wall of stones that falls hit by hit, then an entry trigger
// whose first use sends the player, the camera and the helpers down the path inside.
// The world controller finds it on the object named "Main_Cave".
class CaveScript : public engine::Component {
public:
    engine::SceneObject* CounterCanvas = nullptr;
    engine::TextLabel* CounterText = nullptr;
    std::vector<CaveStoneScript> cavestonescript;  // in the order they fall
    std::vector<engine::SceneObject*> GoInsideTheCave;  // the path inside, first point first
    engine::SceneObject* EnterTrigger = nullptr;  // hidden until the wall is down
    engine::BoxCollider* boxcollider = nullptr;   // the wall's solid box
    int ResourceID = 3;                           // whose hit sounds the wall plays
    int StoneCounter = 0;
    int HitCounter = 0;
    int TempResourceID = 0;  // place in the player's reach list
    int TextCount = 0;       // hits still needed
    bool JustOneTimeRun = true;
    // Played on the next hit source when a stone falls, over the hit itself; none plays nothing.
    engine::AudioClip* StoneFallClip = nullptr;

    static void describe(engine::FieldList<CaveScript>& f);

    // One hit on the wall; -1 marks a helper's hit, which leaves the player's reach list alone.
    void GetHit(int Damage);
    void SetID(int ID) { TempResourceID = ID; }
    void TextUpdate();
    void CaveUnlockFunction();

    bool wallDown() const { return StoneCounter >= static_cast<int>(cavestonescript.size()); }

    bool onMessage(std::string_view message, int value) override;


    // What a player sees of the cave: its wall standing (with the solid to hit), else its entry
    // while shown, and the hits and stones taken, which rise as the wall is worked.
    struct Seen {
        bool shown = false;
        const engine::SceneObject* wall = nullptr;   // while the wall stands
        const engine::SceneObject* entry = nullptr;  // once it is down, while the entry shows
        int hits = 0, stones = 0;
    };
    Seen seen() const;
protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine CheckTrueTimeDelay();

    bool opened_ = false;
};

}  // namespace game
