/*
 * Counts hits on a cave wall, drops its stones one after another and opens the entry when the last
 * has fallen. Hits and the reach-list place arrive as messages; `GetHit` updates the counter text,
 * plays the sounds and advances `StoneCounter`, from which `wallDown` is derived. `opened_` makes
 * the opening happen once, and later hits only concern the player's reach list. Other systems are
 * told through delegates and static flags.
 */
#include "game/stations/cave_script.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text_label.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/core/static_variable_script.h"
#include "game/economy/resources_data_script.h"

#include <string>

namespace game {

namespace {
constexpr int kCaveStep = 6;
constexpr int kHelperHit = -1;
}  // namespace

void CaveScript::describe(engine::FieldList<CaveScript>& f) {
    f.field("CounterCanvas", &CaveScript::CounterCanvas);
    f.field("CounterText", &CaveScript::CounterText);
    f.field("cavestonescript", &CaveScript::cavestonescript);
    f.field("GoInsideTheCave", &CaveScript::GoInsideTheCave);
    f.field("EnterTrigger", &CaveScript::EnterTrigger);
    f.field("boxcollider", &CaveScript::boxcollider);
    f.field("ResourceID", &CaveScript::ResourceID);
    f.field("StoneCounter", &CaveScript::StoneCounter);
    f.field("HitCounter", &CaveScript::HitCounter);
    f.field("TempResourceID", &CaveScript::TempResourceID);
    f.field("TextCount", &CaveScript::TextCount);
    f.field("JustOneTimeRun", &CaveScript::JustOneTimeRun);
    f.field("StoneFallClip", &CaveScript::StoneFallClip);
}

bool CaveScript::onMessage(std::string_view message, int value) {
    if (message == "GetHit") { GetHit(value); return true; }
    if (message == "SetID") { SetID(value); return true; }
    return false;
}

void CaveScript::onCreate() {
    if (EnterTrigger) EnterTrigger->setActive(false);
    // Stones needing 3 and 2 hits add 5 to the count shown.
    for (const CaveStoneScript& stone : cavestonescript) TextCount += stone.TotalHitRequired;
    TextUpdate();
}

void CaveScript::onEnable() { startRoutine("CheckTrueTimeDelay", CheckTrueTimeDelay()); }

// Disabling the cave within the five seconds leaves `CaveActiveCheck` unset by this routine;
// enabling it again starts the wait afresh.
void CaveScript::onDisable() { stopRoutine("CheckTrueTimeDelay"); }

engine::Routine CaveScript::CheckTrueTimeDelay() {
    co_await engine::waitSeconds(5.0);
    StaticVariableScript::CaveActiveCheck = true;
}

void CaveScript::TextUpdate() {
    if (CounterText) CounterText->text = std::to_string(TextCount);
}

void CaveScript::GetHit(int Damage) {
    if (opened_) {
        // A helper's last hit leaves the wall in the player's reach: the player's next swing
        // takes it out, and counts for nothing.
        if (Damage != kHelperHit) DelegateScript::resourceremovefunction.raise(TempResourceID);
        return;
    }
    HitCounter += 1;
    TextCount -= 1;
    TextUpdate();

    // The first delegate supplies a source and the second returns the one to play for this
    // resource; a null result leaves the hit silent.
    engine::AudioSource* source = DelegateScript::resourceshitaudiosource.raise();
    source = ResourcesDataScript::ResourceHitAudioSource.raise(ResourceID, source);
    if (source) source->play();

    const int stones = static_cast<int>(cavestonescript.size());
    // `HitCounter` counts for the current stone only. With stones needing 3 and 2, the third hit
    // drops the first and resets the count, and the fifth drops the second. One hit fells at most
    // one stone.
    if (StoneCounter < stones && HitCounter >= cavestonescript[static_cast<std::size_t>(StoneCounter)].TotalHitRequired) {
        HitCounter = 0;
        if (engine::SceneObject* stone = cavestonescript[static_cast<std::size_t>(StoneCounter)].CaveStoneObject)
            stone->setActive(false);
        StoneCounter += 1;
        if (StoneFallClip) {
            if (engine::AudioSource* fall = DelegateScript::resourceshitaudiosource.raise()) {
                fall->setClip(StoneFallClip);
                fall->play();
            }
        }
    }

    // With no stones listed this is already true, so the first hit opens the cave.
    if (!wallDown()) return;
    opened_ = true;
    StaticVariableScript::CaveWallDestroy = true;
    if (EnterTrigger) EnterTrigger->setActive(true);
    if (boxcollider) boxcollider->setEnabled(false);
    if (JustOneTimeRun) {
        JustOneTimeRun = false;
        if (GameControllerScript::Instance) GameControllerScript::Instance->OnBoardingDeActiveFunction(kCaveStep);
    }
    // The player's own final hit takes the wall out of reach at once; after a helper's, the branch
    // at the top does it on the player's next swing.
    if (Damage != kHelperHit) DelegateScript::resourceremovefunction.raise(TempResourceID);
}

void CaveScript::CaveUnlockFunction() { DelegateScript::caveunlockdelegate.raise(GoInsideTheCave); }

CaveScript::Seen CaveScript::seen() const {
    Seen s;
    s.shown = object().activeInHierarchy();
    // The wall needs both standing stones and a box in the world; failing either, the entry is
    // reported if it is active, so at most one of the two is set.
    if (!wallDown() && boxcollider && boxcollider->inWorld()) s.wall = &boxcollider->object();
    else if (EnterTrigger && EnterTrigger->activeInHierarchy()) s.entry = EnterTrigger;
    s.hits = HitCounter;
    s.stones = StoneCounter;
    return s;
}

}  // namespace game
