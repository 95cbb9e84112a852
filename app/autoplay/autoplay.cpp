#include "app/autoplay/autoplay.h"

#include "engine/core/runtime.h"
#include "engine/core/saturating_int.h"
#include "engine/input/input.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

namespace app {

namespace {

using Kind = WorldView::Kind;

constexpr double kDecisionEvery = 0.25;
constexpr float kWalkerRadius = 0.45f;
constexpr float kCell = 0.5f;
// The reach volume lies in front of the character: a target whose box is this close is hit.
constexpr float kReach = 1.0f;
// How long standing at a target may go without any effect before it is left for another.
constexpr double kWorkPatience = 8.0;

std::string clockText(double seconds) {
    const long s = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

std::string placeText(glm::vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

bool isVolume(Kind k) {
    return k == Kind::Food || k == Kind::Plot || k == Kind::Station || k == Kind::UpgradeStation || k == Kind::CaveEntry ||
           k == Kind::Gate;
}

// Inside the circle any turn of a food's pick-up box covers, less a little.
constexpr float kFoodReach = 0.6f;

// Creatures that come this near are fought rather than walked away from; one fought is chased
// this much farther before it is let go (unless it is hunted for its meat).
constexpr float kFightRange = 7.0f;
constexpr float kFightLeash = 2.0f;

// Health, as a fraction of full. Below kHungry it eats food lying near (kFoodNearby); below kWeak
// eating comes first, at a station or from a creature's meat; at a station it eats up to kFed.
constexpr float kHungry = 0.85f;
constexpr float kWeak = 0.5f;
constexpr float kFed = 0.9f;
constexpr float kFoodNearby = 8.0f;

// How long it waits at a target for something to happen: a meal at a station, a payment taken,
// the upgrade button to show (kWorkPatience for the work of its hands).
constexpr double kLongestMeal = 30.0;
constexpr double kPayPatience = 3.0;
constexpr double kUpgradePatience = 6.0;

// How long it leaves a target alone once it gives up on it.
constexpr double kShunUnreachable = 30.0;  // no way there, or stuck on the way
constexpr double kShunAfterMeal = 30.0;
constexpr double kShunPaidAll = 15.0;      // paid what it held; back with more
constexpr double kShunNoUpgrade = 30.0;
constexpr double kShunNoEffect = 40.0;     // worked there without effect

// How many candidates a rule tries, nearest first, before it passes (each one out of reach is
// shunned in turn).
constexpr int kPlotTries = 4;
constexpr int kPenTries = 3;
constexpr int kGatherTries = 6;

// How near the walker must come: well into a volume, within reach of a solid.
float withinOf(const WorldView::Spot& s) { return isVolume(s.kind) ? 0.3f : kReach; }

}  // namespace

Autoplay::Autoplay(engine::Runtime& runtime, Settings settings)
    : runtime_(runtime), settings_(settings), random_(settings.seed) {}

std::ostream& Autoplay::out() const { return settings_.report ? *settings_.report : std::cout; }
std::ostream& Autoplay::problems() const { return settings_.problems ? *settings_.problems : std::cerr; }

void Autoplay::sceneLoaded(engine::Scene& scene) {
    const double now = runtime_.clock.time;
    drop();
    gridSignature_ = -1.0;
    shunned_.clear();
    lastProgress_ = now;  // a new scene is progress
    if (!view_.scan(scene)) return;
    if (lastWorld_ != 0 && view_.world() != lastWorld_) {
        out() << "autoplay " << clockText(now) << " " << lastWorldName_ << " done in " << clockText(now - worldStart_)
              << " | " << clockText(health_.lowSeconds()) << " at <= 10% health | " << health_.deaths()
              << (health_.deaths() == 1 ? " death" : " deaths") << std::endl;
        if (view_.world() < lastWorld_ && !done_) {
            done_ = true;
            out() << "autoplay " << clockText(now) << " every world done" << std::endl;
            if (!settings_.playOn) {
                runtime_.requestQuit();
                return;
            }
        }
    }
    if (view_.world() != lastWorld_) {
        worldStart_ = now;
        health_.restart(now);
        out() << "autoplay " << clockText(now) << " playing " << view_.sceneName() << " (world " << view_.world() << ")"
              << std::endl;
    }
    lastWorld_ = view_.world();
    lastWorldName_ = view_.sceneName();
}

void Autoplay::sceneUnloading(engine::Scene&) {
    view_.clear();
    drop();
}

void Autoplay::objectDestroyed(engine::SceneObject& object) {
    // The view watches what it lists; the aim and the places shunned name objects by address.
    if (intent_.spot.object == &object) drop();
    std::erase_if(shunned_, [&](const Shunned& s) { return s.object == &object; });
}

void Autoplay::beginFrame() {
    if (failed_ || (done_ && !settings_.playOn)) return;
    const double now = runtime_.clock.time;
    if (now + 1e-9 >= nextDecision_) {
        nextDecision_ = now + kDecisionEvery;
        decide(now);
    }
    steer(now);
    watchProgress(now);
    if (now + 1e-9 >= nextReport_) {
        if (nextReport_ > 0.0) report(now);
        nextReport_ = (std::floor(now / settings_.reportEvery + 1e-9) + 1.0) * settings_.reportEvery;
    }
}

// ---- choosing what to do

void Autoplay::drop() {
    intent_ = Intent{};
    path_.clear();
    pathAt_ = 0;
    arrivedAt_ = -1.0;
    stuck_ = 0;
    sidestepUntil_ = -1.0;
}

bool Autoplay::shunned(const engine::SceneObject* object, double now) const {
    for (const auto& s : shunned_)
        if (s.object == object && s.until > now) return true;
    return false;
}

void Autoplay::shun(const engine::SceneObject* object, double now, double seconds) {
    std::erase_if(shunned_, [&](const Shunned& s) { return s.object == object || s.until <= now; });
    shunned_.push_back({object, now + seconds});
}

const WorldView::Spot* Autoplay::nearest(Kind kind, int resourceID, bool breakableOnly, double now) const {
    const WorldView::Spot* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& s : view_.spots()) {
        if (s.kind != kind || (resourceID >= 0 && s.resourceID != resourceID) || (breakableOnly && !s.breakable) ||
            shunned(s.object, now))
            continue;
        const float d = glm::length(s.at - view_.player());
        if (d < bestDistance) {
            bestDistance = d;
            best = &s;
        }
    }
    return best;
}

// The resource the plots on sale are shortest of, that something standing yields; else the
// one held least of what can be gathered.
int Autoplay::weaponToUpgrade() const {
    for (int r = 0; r < view_.resourceCount(); ++r) {
        int owed = 0;
        for (const auto& s : view_.spots())
            if (s.kind == Kind::Plot) owed = engine::saturatingAdd(owed, view_.owed(s, r));
        if (owed <= 0) continue;
        int blockedBy = -1;
        bool breakable = false;
        for (const auto& s : view_.spots()) {
            if (s.kind != Kind::Harvestable || s.resourceID != r) continue;
            breakable |= s.breakable;
            if (!s.breakable) blockedBy = s.weaponID;
        }
        if (breakable || blockedBy < 0 || !view_.upgradable(blockedBy)) continue;
        for (const auto& s : view_.spots())
            if (s.kind == Kind::UpgradeStation && s.weaponID == blockedBy) return blockedBy;
    }
    return -1;
}

// What the plots on sale still ask, and the price of the upgrade that is needed.
int Autoplay::wanted(int resourceID) const {
    int total = 0;
    for (const auto& s : view_.spots())
        if (s.kind == Kind::Plot) total = engine::saturatingAdd(total, view_.owed(s, resourceID));
    if (const int w = weaponToUpgrade(); w >= 0) total = engine::saturatingAdd(total, view_.upgradePrice(w, resourceID));
    return total;
}

int Autoplay::neededResource() const {
    int best = -1, bestShort = 0;
    for (int r = 0; r < view_.resourceCount(); ++r) {
        const int shortBy = engine::saturatingSub(wanted(r), view_.count(r));
        if (shortBy > bestShort) {
            bool available = false;
            for (const auto& s : view_.spots()) available |= s.kind == Kind::Harvestable && s.breakable && s.resourceID == r;
            if (available) {
                best = r;
                bestShort = shortBy;
            }
        }
    }
    if (best >= 0) return best;
    int fewest = std::numeric_limits<int>::max();
    for (const auto& s : view_.spots())
        if (s.kind == Kind::Harvestable && s.breakable && view_.count(s.resourceID) < fewest) {
            fewest = view_.count(s.resourceID);
            best = s.resourceID;
        }
    return best;
}

void Autoplay::decide(double now) {
    view_.look(runtime_.services().find<engine::KeyValueStore>());
    if (view_.isWorld()) health_.observe(now, view_.health(), view_.dead());
    if (!view_.isWorld()) {
        drop();
        doing_ = "waiting for a world to play in (scene " +
                 (runtime_.scene() ? runtime_.scene()->name() : std::string("none")) + ")";
        return;
    }
    if (view_.solidsSignature() != gridSignature_) {
        gridSignature_ = view_.solidsSignature();
        grid_.build(view_.solids(), kCell, kWalkerRadius);
        path_.clear();  // planned on the old ground
        pathAt_ = 0;
    }
    if (view_.dead()) {
        drop();
        doing_ = "waiting to come back to life";
        return;
    }
    if (intent_.aim != Aim::None && stillValid(now)) {
        act(now);
        return;
    }
    drop();
    choose(now);
}

void Autoplay::act(double now) {
    // Standing at the upgrade station, it presses the button whenever it shows.
    if (intent_.aim != Aim::Upgrade || arrivedAt_ < 0.0) return;
    if (engine::Button* button = view_.upgradeButton()) {
        engine::Input::of(runtime_.services()).pressButton(*button);
        lastWorkChange_ = now;
    }
}

bool Autoplay::stillValid(double now) {
    const WorldView::Spot* seen = nullptr;
    for (const auto& s : view_.spots())
        if (s.object == intent_.spot.object && s.kind == intent_.spot.kind) seen = &s;
    if (!seen) return false;  // used up, bought, opened or gone
    intent_.spot = *seen;
    if ((intent_.aim == Aim::Gather || intent_.aim == Aim::Free || intent_.aim == Aim::Fight) && !seen->breakable)
        return false;
    if (intent_.aim == Aim::Fight) {
        // It moves: straight at it while nothing stands between, else round what does; and only
        // while it stays near, unless it is hunted for its meat.
        if (!hunting_ && seen->distance(view_.player()) > kFightRange + kFightLeash) return false;
        path_.clear();
        pathAt_ = 0;
        if (!grid_.clearLine(view_.player(), seen->at)) grid_.findPath(view_.player(), seen->area(), kReach, path_);
    }
    if (intent_.aim == Aim::Upgrade && view_.weaponLevel(seen->weaponID) > levelBefore_) return false;
    if (path_.empty() && !arrived() && intent_.aim != Aim::Fight) {
        // The ground changed under the plan: plan again from here.
        if (!grid_.findPath(view_.player(), seen->area(), withinOf(*seen), path_)) {
            shun(seen->object, now, kShunUnreachable);
            return false;
        }
        pathAt_ = 0;
    }
    if (arrivedAt_ < 0.0) return true;
    const int work = workAt(*seen);
    if (work != lastWork_) {
        lastWork_ = work;
        lastWorkChange_ = now;
    }
    switch (intent_.aim) {
    case Aim::Eat:
        // At a station, until food is made to be picked up (or it is strong again).
        if (view_.health() >= kFed || now - arrivedAt_ > kLongestMeal ||
            (seen->kind == Kind::Station && nearest(Kind::Food, -1, false, now))) {
            shun(seen->object, now, kShunAfterMeal);
            return false;
        }
        return true;
    case Aim::Pay:
        if (now - lastWorkChange_ > kPayPatience) {
            shun(seen->object, now, kShunPaidAll);
            return false;
        }
        return true;
    case Aim::Upgrade:
        // While the button shows, pressing it is the work (act()); without it, it waits a while.
        if (!view_.upgradeButton() && now - lastWorkChange_ > kUpgradePatience) {
            shun(seen->object, now, kShunNoUpgrade);
            return false;
        }
        return true;
    case Aim::Gather:
    case Aim::Free:
    case Aim::Fight:
    case Aim::BreakWall:
        if (now - lastWorkChange_ > kWorkPatience) {
            shun(seen->object, now, kShunNoEffect);
            return false;
        }
        return true;
    default:
        return true;
    }
}

bool Autoplay::tryIntent(Aim aim, const WorldView::Spot& spot, double now) {
    if (!grid_.findPath(view_.player(), spot.area(), withinOf(spot), path_)) {
        // Stood on already, or no way there.
        if (spot.distance(view_.player()) > withinOf(spot)) {
            shun(spot.object, now, kShunUnreachable);
            return false;
        }
    }
    intent_.aim = aim;
    intent_.spot = spot;
    pathAt_ = 0;
    lastSample_ = view_.player();
    nextSample_ = now + 1.0;
    describe();
    return true;
}

// What it does next: the first rule, in this order, that finds something to do.
const Autoplay::Rule Autoplay::kRules[] = {
    {"leave through the gate, or into the cave once it is open", &Autoplay::enterWhatIsOpen},
    {"eat food lying near when hungry, any food when weak", &Autoplay::eatFoodLyingAbout},
    {"cook at a station when weak and holding something to cook", &Autoplay::cookWhenWeak},
    {"fight a creature that comes near; when weak, hunt one for its meat", &Autoplay::fightOrHunt},
    {"stand on the nearest plot it holds something for", &Autoplay::payForAPlot},
    {"upgrade the weapon that only a tougher deposit asks, once its price is held", &Autoplay::upgradeAWeapon},
    {"break open a pen: what it holds helps, or is fought once and for all", &Autoplay::freeWhatAPenHolds},
    {"break the cave wall once every plot is bought", &Autoplay::breakTheWall},
    {"gather what the plots and the upgrade still ask, else what it holds least of", &Autoplay::gather},
};

void Autoplay::choose(double now) {
    for (const Rule& rule : kRules)
        if ((this->*rule.tryIt)(now)) return;
    doing_ = "nothing in sight to gather, buy or open";
}

bool Autoplay::enterWhatIsOpen(double now) {
    for (const Kind k : {Kind::Gate, Kind::CaveEntry})
        if (const auto* s = nearest(k, -1, false, now); s && tryIntent(Aim::Enter, *s, now)) return true;
    return false;
}

bool Autoplay::eatFoodLyingAbout(double now) {
    const auto* food = nearest(Kind::Food, -1, false, now);
    return food && view_.health() < kHungry &&
           (view_.health() < kWeak || food->distance(view_.player()) < kFoodNearby) && tryIntent(Aim::Eat, *food, now);
}

bool Autoplay::cookWhenWeak(double now) {
    if (view_.health() >= kWeak) return false;
    for (const auto& s : view_.spots())
        if (s.kind == Kind::Station && !shunned(s.object, now) && view_.canCook(s) && tryIntent(Aim::Eat, s, now))
            return true;
    return false;
}

bool Autoplay::fightOrHunt(double now) {
    const bool weak = view_.health() < kWeak;
    const auto* s = nearest(Kind::Creature, -1, true, now);
    if (!s || (!weak && s->distance(view_.player()) >= kFightRange)) return false;
    hunting_ = weak;
    // It moves: no path is planned ahead (stillValid steers at it each look).
    intent_.aim = Aim::Fight;
    intent_.spot = *s;
    path_.clear();
    pathAt_ = 0;
    lastSample_ = view_.player();
    nextSample_ = now + 1.0;
    describe();
    return true;
}

bool Autoplay::payForAPlot(double now) {
    for (int tries = 0; tries < kPlotTries; ++tries) {
        const WorldView::Spot* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const auto& s : view_.spots()) {
            if (s.kind != Kind::Plot || shunned(s.object, now)) continue;
            bool canPay = false;
            for (int r = 0; r < view_.resourceCount(); ++r) canPay |= view_.owed(s, r) > 0 && view_.count(r) > 0;
            const float d = glm::length(s.at - view_.player());
            if (canPay && d < bestDistance) {
                best = &s;
                bestDistance = d;
            }
        }
        if (!best) return false;
        if (tryIntent(Aim::Pay, *best, now)) return true;
    }
    return false;
}

bool Autoplay::upgradeAWeapon(double now) {
    const int w = weaponToUpgrade();
    if (w < 0) return false;
    bool priceHeld = true;
    for (int r = 0; r < view_.resourceCount(); ++r) priceHeld &= view_.count(r) >= view_.upgradePrice(w, r);
    if (!priceHeld) return false;
    for (const auto& s : view_.spots())
        if (s.kind == Kind::UpgradeStation && s.weaponID == w && !shunned(s.object, now)) {
            levelBefore_ = view_.weaponLevel(w);
            if (tryIntent(Aim::Upgrade, s, now)) return true;
        }
    return false;
}

bool Autoplay::freeWhatAPenHolds(double now) {
    for (int tries = 0; tries < kPenTries; ++tries) {
        const WorldView::Spot* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const auto& s : view_.spots())
            if (s.kind == Kind::Harvestable && s.holds && s.breakable && !shunned(s.object, now) &&
                glm::length(s.at - view_.player()) < bestDistance) {
                best = &s;
                bestDistance = glm::length(s.at - view_.player());
            }
        if (!best) return false;
        if (tryIntent(Aim::Free, *best, now)) return true;
    }
    return false;
}

bool Autoplay::breakTheWall(double now) {
    // A plot's successors go on sale only when its building has popped up, so none on sale for a
    // moment does not mean none left: every plot must be open.
    const bool plotsOnSale = std::any_of(view_.spots().begin(), view_.spots().end(),
                                         [](const WorldView::Spot& s) { return s.kind == Kind::Plot; });
    if (plotsOnSale || view_.plotsOpen() != view_.plotsTotal()) return false;
    const auto* s = nearest(Kind::CaveWall, -1, false, now);
    return s && tryIntent(Aim::BreakWall, *s, now);
}

bool Autoplay::gather(double now) {
    for (int tries = 0; tries < kGatherTries; ++tries) {
        const int r = neededResource();
        const auto* s = r >= 0 ? nearest(Kind::Harvestable, r, true, now) : nullptr;
        if (!s) s = nearest(Kind::Harvestable, -1, true, now);
        if (!s) return false;
        if (tryIntent(Aim::Gather, *s, now)) return true;
    }
    return false;
}

void Autoplay::describe() {
    const auto& s = intent_.spot;
    const std::string name = s.object ? s.object->name : std::string("?");
    switch (intent_.aim) {
    case Aim::Gather:
        doing_ = "gathering " + view_.resourceName(s.resourceID) + " at " + name + " " + placeText(s.at);
        break;
    case Aim::Free:
        doing_ = "freeing " + (s.holds ? s.holds->name : std::string("?")) + " from " + name + " " + placeText(s.at);
        break;
    case Aim::Fight:
        doing_ = (hunting_ ? "hunting " : "fighting ") + name + " " + placeText(s.at);
        break;
    case Aim::Upgrade:
        doing_ = "upgrading the " + view_.weaponName(s.weaponID) + " at " + name + " " + placeText(s.at);
        break;
    case Aim::Pay:
        doing_ = "paying for the plot " + name + " " + placeText(s.at);
        break;
    case Aim::Eat:
        doing_ = "eating at " + name + " " + placeText(s.at);
        break;
    case Aim::BreakWall:
        doing_ = "breaking the cave wall " + placeText(s.at);
        break;
    case Aim::Enter:
        doing_ = "walking into " + name + " " + placeText(s.at);
        break;
    default:
        doing_ = "idle";
        break;
    }
}

int Autoplay::workAt(const WorldView::Spot& spot) const {
    // Only compared for a change: wraps (unsigned) rather than overflows on counts near the ends of int.
    const unsigned work = static_cast<unsigned>(view_.work(spot));
    return static_cast<int>(work + 7919u * static_cast<unsigned>(view_.count(spot.resourceID)));
}

// ---- walking

bool Autoplay::arrived() const {
    const auto& s = intent_.spot;
    // Food is eaten as the walker first touches its turning box, whose square on the ground only
    // bounds it: near the corners of the square the box is not touched yet, so walk on to the middle.
    if (s.kind == Kind::Food) return glm::length(view_.playerNow() - s.at) <= kFoodReach;
    // A volume counts the walker in when its capsule overlaps it; be a little way in.
    if (isVolume(s.kind)) return view_.inside(s, -0.2f);
    return s.distance(view_.playerNow()) <= withinOf(s);
}

void Autoplay::setAxes(glm::vec2 d) {
    auto& input = engine::Input::of(runtime_.services());
    const float length = glm::length(d);
    if (length < 1e-4f) {
        input.setScriptedAxes(glm::vec2(0.0f));
        return;
    }
    d /= length;
    // The character walks only while both axes are off zero.
    constexpr float kLeast = 0.02f;
    if (std::abs(d.x) < kLeast) d.x = d.x < 0.0f ? -kLeast : kLeast;
    if (std::abs(d.y) < kLeast) d.y = d.y < 0.0f ? -kLeast : kLeast;
    input.setScriptedAxes(d);
}

void Autoplay::steer(double now) {
    if (intent_.aim == Aim::None || !view_.isWorld() || view_.dead()) {
        setAxes(glm::vec2(0.0f));
        return;
    }
    const glm::vec2 at = view_.playerNow();
    if (arrived()) {
        if (arrivedAt_ < 0.0) {
            arrivedAt_ = now;
            lastWork_ = workAt(intent_.spot);
            lastWorkChange_ = now;
        }
        setAxes(glm::vec2(0.0f));
        return;
    }
    arrivedAt_ = -1.0;
    if (now < sidestepUntil_) {
        setAxes(sidestep_);
        return;
    }
    while (pathAt_ < path_.size() && glm::length(path_[pathAt_] - at) < 0.4f) ++pathAt_;
    // At the end of the way, or close and in clear sight: straight at it.
    glm::vec2 to = intent_.spot.at;
    if (pathAt_ < path_.size()) to = path_[pathAt_];
    setAxes(to - at);

    if (now + 1e-9 >= nextSample_) {
        nextSample_ = now + 1.0;
        if (glm::length(at - lastSample_) < 0.25f) {
            if (++stuck_ >= 4) {
                shun(intent_.spot.object, now, kShunUnreachable);
                drop();
                return;
            }
            const glm::vec2 way = glm::length(to - at) > 1e-3f ? glm::normalize(to - at) : glm::vec2(0.0f, 1.0f);
            const float side = (random_() & 1u) ? 1.0f : -1.0f;
            sidestep_ = glm::vec2(-way.y, way.x) * side - way * 0.3f;
            sidestepUntil_ = now + 0.6;
            path_.clear();  // planned again from where the side step ends
            pathAt_ = 0;
        }
        lastSample_ = at;
    }
}

// ---- telling how it goes

void Autoplay::watchProgress(double now) {
    if (now + 1e-9 < nextProgressCheck_) return;
    nextProgressCheck_ = now + 1.0;
    // Any stored value that changes is progress: counts, plots, stations, weapons, the scene.
    std::uint64_t signature = 1469598103934665603ull;
    if (const auto* store = runtime_.services().find<engine::KeyValueStore>())
        for (const auto& [key, value] : store->entries()) {
            signature = (signature ^ std::hash<std::string>{}(key)) * 1099511628211ull;
            if (const int* i = std::get_if<int>(&value)) signature = (signature ^ static_cast<std::uint64_t>(*i)) * 1099511628211ull;
        }
    if (signature != progressSignature_) {
        progressSignature_ = signature;
        lastProgress_ = now;
    } else if (now - lastProgress_ >= settings_.patience) {
        giveUp(now);
    }
}

void Autoplay::giveUp(double now) {
    failed_ = true;
    setAxes(glm::vec2(0.0f));
    const std::string where = view_.isWorld() ? view_.sceneName() + " at " + placeText(view_.playerNow())
                                              : (runtime_.scene() ? runtime_.scene()->name() : std::string("no scene"));
    problems() << "autoplay " << clockText(now) << ": no progress for " << clockText(now - lastProgress_) << " in "
               << where << ": " << doing_ << std::endl;
    runtime_.requestQuit();
}

void Autoplay::report(double now) {
    std::ostream& o = out();
    o << "autoplay " << clockText(now) << " ";
    if (!view_.isWorld()) {
        o << (runtime_.scene() ? runtime_.scene()->name() : std::string("-")) << " | " << doing_ << std::endl;
        return;
    }
    o << view_.sceneName() << " |";
    for (int r = 0; r < view_.resourceCount(); ++r) o << (r ? ", " : " ") << view_.resourceName(r) << " " << view_.count(r);
    o << " | plots " << view_.plotsOpen() << "/" << view_.plotsTotal() << " |";
    for (int w = 0; w < view_.weaponCount(); ++w) o << (w ? ", " : " ") << view_.weaponName(w) << " " << view_.weaponLevel(w);
    o << " | health " << static_cast<int>(std::lround(view_.health() * 100.0f)) << "% | " << doing_ << std::endl;
}

}  // namespace app
