/*
 * Sells one plot of ground: its requirements are paid off bit by bit from the shared resource
 * counts, and the building appears once nothing is owed. On start the stored unlock flag picks the
 * locked or the unlocked state; the locked state also fills the list of store keys that payment
 * depends on. SpendCurnecy and StopSpendCurrency start and stop the payment routine, which pays
 * through SpendCurrency and ends in GroundUnlockFunction. Unlocking then ticks the plots in
 * NextGroundObjects, whose buy triggers open once they have enough ticks.
 */
#include "game/stations/ground_build_script.h"

#include "engine/audio/audio_source.h"
#include "engine/content/template_copy.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/screen_rect.h"
#include "game/core/delegate_script.h"
#include "game/core/game_controller_script.h"
#include "game/core/game_store.h"
#include "game/economy/pooling_script.h"
#include "game/economy/resources_currency_script.h"
#include "game/economy/resources_data_script.h"
#include "game/economy/scale_data.h"
#include "game/stations/ground_required_script.h"
#include "game/stations/ground_trigger_script.h"

#include <algorithm>

namespace game {

// Run state such as TickCount, startcheck and EnterInFirstTime is not registered here.
void GroundBuildScript::describe(engine::FieldList<GroundBuildScript>& f) {
    f.field("GroundID", &GroundBuildScript::GroundID);
    f.field("StopCollider", &GroundBuildScript::StopCollider);
    f.field("GroundObject", &GroundBuildScript::GroundObject);
    f.field("scaledata", &GroundBuildScript::scaledata);
    f.field("GhostObject", &GroundBuildScript::GhostObject);
    f.field("BuyTrigger", &GroundBuildScript::BuyTrigger);
    f.field("RequiredDataParent", &GroundBuildScript::RequiredDataParent);
    f.field("requireddata", &GroundBuildScript::requireddata);
    f.field("NextGroundObjects", &GroundBuildScript::NextGroundObjects);
    f.field("GroundUnlockStringSave", &GroundBuildScript::GroundUnlockStringSave);
    f.field("groundtriggerscript", &GroundBuildScript::groundtriggerscript);
    f.field("TotalTickRequiredToUnlock", &GroundBuildScript::TotalTickRequiredToUnlock);
    f.field("OnboardingCheck", &GroundBuildScript::OnboardingCheck);
    f.field("CheckforDisable", &GroundBuildScript::CheckforDisable);
    f.field("CheckforEnable", &GroundBuildScript::CheckforEnable);
}

// World 1 with GroundID 12 gives "13". Saved progress is found only under these texts, so building
// them differently would lose what has already been paid.
std::string GroundBuildScript::keyPrefix() const {
    const int world = GameControllerScript::Instance ? GameControllerScript::Instance->WordID : 0;
    // The sum, not the two numbers side by side.
    return std::to_string(world + GroundID);
}

std::string GroundBuildScript::unlockKey() const { return keyPrefix() + GroundUnlockStringSave; }

// World 1, GroundID 2, the name Wood and the suffix Left give 3WoodLeft. The index is not checked,
// so i must be valid for requireddata.
std::string GroundBuildScript::owedKey(int i) const {
    const RequiredData& r = requireddata[static_cast<std::size_t>(i)];
    return keyPrefix() + r.ResourceName + r.AmountStoreString;
}

bool GroundBuildScript::unlocked() const { return gameStore(*this).getInt(unlockKey(), 0) != 0; }

// A stored amount wins; without one the full RequiredAmount is owed. The key list is empty until
// LockedGroundFunction has run, so a plot loaded as already bought answers with its full price,
// not 0. An index outside requireddata gives 0.
int GroundBuildScript::owed(int i) const {
    const auto n = static_cast<std::size_t>(i);
    const int fallback = n < requireddata.size() ? requireddata[n].RequiredAmount : 0;
    if (n >= TempResourceSaveString.size()) return fallback;
    return static_cast<int>(gameStore(*this).getInt(TempResourceSaveString[n], fallback));
}

void GroundBuildScript::showGhost(bool shown) {
    if (GhostObject) GhostObject->setActive(shown);
}

void GroundBuildScript::onStart() {
    if (GroundObject) GroundObject->setActive(false);
    showGhost(false);
    if (StopCollider) StopCollider->setActive(true);
    // The closed state is set first and the unlocked branch reopens it, dropping StopCollider only
    // in its delayed routine.
    StatusCheck();
}

void GroundBuildScript::StatusCheck() {
    if (unlocked()) UnLockGroundFunction();
    else LockedGroundFunction();
}

void GroundBuildScript::LockedGroundFunction() {
    // Zero marks a plot that was locked during this run, which later makes UnLockGroundFunction
    // play the pop and the sound.
    startcheck = 0;
    for (engine::SceneObject* next : NextGroundObjects)
        if (next)
            if (auto* plot = next->getComponent<GroundBuildScript>(); plot && plot->BuyTrigger)
                plot->BuyTrigger->setActive(false);
    if (GroundObject) GroundObject->setActive(false);
    if (StopCollider) StopCollider->setActive(true);
    // StatusCheck may be called again, and a second pass through here would append duplicate
    // displays and keys.
    if (FirstTimeRun) {
        FirstTimeRun = false;
        engine::SceneObject* templ = ResourcesDataScript::GroundBuyAmountShowD.raise();
        if (!templ && !requireddata.empty())
            engine::log::warning(object().name + ": GroundBuildScript finds no requirement display template");
        for (int i = 0; i < static_cast<int>(requireddata.size()); ++i) {
            if (templ && RequiredDataParent) {
                engine::SceneObject& parent = RequiredDataParent->object();
                engine::SceneObject& copy = engine::copyTemplate(*templ, parent.position(), parent.rotation(), &parent);
                // The copies share one template, so either each has a display or none has, and
                // display i stays matched to requirement i.
                if (auto* display = copy.getComponent<GroundRequiredScript>()) tempgroundrequiredscript.push_back(display);
                copy.setActive(true);
            }
            TempResourceSaveString.push_back(owedKey(i));
        }
    }
    // Comes after the copies are activated, since ValueSet starts its shrink routine only on an
    // active display.
    UpdateText();
}

void GroundBuildScript::UpdateText() {
    for (std::size_t i = 0; i < tempgroundrequiredscript.size() && i < requireddata.size(); ++i) {
        const std::string icon = ResourcesDataScript::GetResourceIcon.raise(requireddata[i].ResourceID);
        tempgroundrequiredscript[i]->ValueSet(icon, requireddata[i].RequiredAmount, owed(static_cast<int>(i)));
    }
}

// Payment runs over the requirements' keys rather than the displays, so a plot whose display
// template is missing still costs what it says.
int GroundBuildScript::requirementCount() const {
    // Zero until LockedGroundFunction has filled the keys; the smaller size keeps an index valid
    // in both lists.
    return static_cast<int>(std::min(TempResourceSaveString.size(), requireddata.size()));
}

// True when some resource that is still owed can be paid by at least one unit. A plot without
// requirements also answers true, which lets the payment routine enter its loop and unlock it for
// free.
bool GroundBuildScript::ResourceLeft() {
    if (requirementCount() == 0) return true;
    for (std::size_t i = 0; i < static_cast<std::size_t>(requirementCount()); ++i)
        if (ResourcesCurrencyScript::currencygreatercheck.raise(requireddata[i].ResourceID, 1) &&
            owed(static_cast<int>(i)) > 0)
            return true;
    return false;
}

// Looks only at what is owed, not at what the player holds.
bool GroundBuildScript::allPaid() const {
    for (int i = 0; i < requirementCount(); ++i)
        if (owed(i) > 0) return false;
    return true;
}

// Stopping the old routine first keeps one payment running per plot; two would charge twice as
// fast. The handle is kept for paying().
void GroundBuildScript::SpendCurnecy() {
    showGhost(ResourceLeft());
    stopRoutine("SpendCurrencyTimeDelay");
    payment_ = startRoutine("SpendCurrencyTimeDelay", SpendCurrencyTimeDelay());
}

bool GroundBuildScript::paying() const { return payment_ && scene().routines().running(payment_); }

void GroundBuildScript::StopSpendCurrency() {
    showGhost(false);
    stopRoutine("SpendCurrencyTimeDelay");
    // Resets the step size, so the next stay does not begin at the speed this one reached.
    if (GameControllerScript::Instance) GameControllerScript::Instance->CoinsExcelerateResetFunction();
}

engine::Routine GroundBuildScript::SpendCurrencyTimeDelay() {
    // The first charge comes after half a second, so merely crossing the volume faster than that
    // costs nothing.
    co_await engine::waitSeconds(0.5);
    while (EnterInFirstTime && ResourceLeft()) {
        showGhost(true);
        for (int i = 0; i < requirementCount(); ++i) {
            if (owed(i) < 1) continue;
            const int id = requireddata[static_cast<std::size_t>(i)].ResourceID;
            // Each unpaid requirement fetches its own step. When the resource cannot cover a step
            // of 5, one unit is tried instead, so a small remainder can still be spent.
            const int n = GameControllerScript::Instance ? GameControllerScript::Instance->CoinsExcelerateFunction() : 1;
            if (ResourcesCurrencyScript::currencygreatercheck.raise(id, n)) SpendCurrency(i, n);
            else if (ResourcesCurrencyScript::currencygreatercheck.raise(id, 1)) SpendCurrency(i, 1);
        }
        co_await engine::waitSeconds(0.1);
        // Clearing EnterInFirstTime before unlocking makes the purchase happen once and ends the
        // loop after the one-second wait, during which paying() still reports true.
        if (allPaid() && EnterInFirstTime) {
            EnterInFirstTime = false;
            if (GameControllerScript::Instance) GameControllerScript::Instance->CoinsExcelerateResetFunction();
            GroundUnlockFunction();
            co_await engine::waitSeconds(1.0);
        }
    }
    showGhost(false);
}

void GroundBuildScript::SpendCurrency(int Index, int value) {
    if (Index < 0 || Index >= requirementCount()) return;
    const int before = owed(Index);
    // Takes no more than is owed: owed 3 with value 5 pays 3 and stores 0, owed 10 with value 4
    // pays 4 and stores 6.
    const int paid = before < value ? before : value;
    auto& store = gameStore(*this);
    // The owed amount and the lowered count go into the same save (the count's), so a crash
    // between them can neither lose a payment nor give one away.
    store.setInt(TempResourceSaveString[static_cast<std::size_t>(Index)], before < value ? 0 : before - value);
    const int id = requireddata[static_cast<std::size_t>(Index)].ResourceID;
    ResourcesCurrencyScript::subcurrency.raise(id, paid);
    store.save();
    const auto* paths = groundtriggerscript ? &groundtriggerscript->ParticleMovePointsList : nullptr;
    engine::SceneObject* start = GameControllerScript::Instance ? GameControllerScript::Instance->ParticleTargetPosition : nullptr;
    if (paths && !paths->empty())
        for (int k = 0; k < paid; ++k) {
            // One item flies per unit paid. The draw indexes the list directly, so it has to stay
            // below the list's size.
            const int path = runtime().random.range(0, static_cast<int>(paths->size()));
            PoolingScript::CollectItemSpawnFunction.raise(id, start, (*paths)[static_cast<std::size_t>(path)].ParticleMovePoints);
        }
    UpdateText();
}

void GroundBuildScript::GroundUnlockFunction() {
    auto& store = gameStore(*this);
    // Saved before the building is shown, so quitting during the pop still loads the plot as
    // bought.
    store.setInt(unlockKey(), 1);
    store.save();
    UnLockGroundFunction();
    if (OnboardingCheck && JustOneTimeRun && GameControllerScript::Instance) {
        JustOneTimeRun = false;
        if (CheckforDisable) GameControllerScript::Instance->OnBoardingDeActiveFunction(3);
        if (CheckforEnable) {
            GameControllerScript::Instance->OnBoardingActiveFunction(4, 0.0f);
            GameControllerScript::Instance->OnBoardingActiveFunction(5, 10.0f);
        }
    }
}

void GroundBuildScript::UnLockGroundFunction() {
    showGhost(false);
    // startcheck is still nonzero when the store already held the unlock at start: the building
    // then appears without pop or sound, and the routine gets a zero wait.
    if (startcheck != 0) {
        startRoutine(GroundObjectScaleUpTimeDelay(GroundObject, 0.0f));
        if (GroundObject) GroundObject->setActive(true);
    } else {
        const ScaleData fallback;
        const ScaleData& pop = scaledata ? *scaledata : fallback;
        DelegateScript::scaleup.raise(GroundObject, 0.0f, glm::vec3(0.5f), pop.ScaleUp, pop.DefaultScale, pop.ScaleDuration);
        // Twice ScaleDuration, so a value of 0.3 means 0.6 seconds before the collider opens and
        // the successors are ticked.
        startRoutine(GroundObjectScaleUpTimeDelay(GroundObject, 2.0f * pop.ScaleDuration));
    }
    if (BuyTrigger) BuyTrigger->setActive(false);
}

// Started without a name, so StopSpendCurrency, which stops by name, does not cancel it when the
// player walks off.
engine::Routine GroundBuildScript::GroundObjectScaleUpTimeDelay(engine::SceneObject*, float duration) {
    co_await engine::waitSeconds(duration);
    if (StopCollider) StopCollider->setActive(false);
    if (startcheck == 0)
        if (engine::AudioSource* single = DelegateScript::singleaudiosourceplay.raise())
            if (engine::AudioSource* source = ResourcesDataScript::SingleAudioSource.raise(single)) source->play();
    for (engine::SceneObject* next : NextGroundObjects)
        if (next)
            if (auto* plot = next->getComponent<GroundBuildScript>()) plot->NextActiveFunction();
}

// Called by a predecessor that has unlocked. With TotalTickRequiredToUnlock at 2 the first tick
// changes nothing visible and the second opens the trigger. TickCount is not stored: predecessors
// already bought tick again on the next load.
void GroundBuildScript::NextActiveFunction() {
    if (unlocked()) {
        if (BuyTrigger) BuyTrigger->setActive(false);
        return;
    }
    TickCount += 1;
    if (TickCount >= TotalTickRequiredToUnlock && BuyTrigger) BuyTrigger->setActive(true);
}

}  // namespace game
