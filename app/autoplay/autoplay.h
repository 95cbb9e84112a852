#pragma once

#include "app/autoplay/health_tally.h"
#include "app/autoplay/walk_grid.h"
#include "app/autoplay/world_view.h"
#include "engine/core/process_service.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

// The built-in player. It looks at the world as a player does (WorldView) and plays only with
// the on-screen joystick's axes, set the way an input script sets them, so the game cannot
// tell it from a person. It walks the open ground round solids (WalkGrid), goes through the
// gate once the cave is open, eats at a station when weak, fights creatures that come near,
// stands on plots it can pay for, upgrades a weapon when only a tougher deposit yields what a
// plot asks, frees what pens hold, breaks the cave wall once the plots are bought, and gathers
// what the plots and upgrades still ask for.
// One line per simulated minute tells how it goes; when nothing it can see changes for
// `patience` seconds it says what it was doing and where, and gives up.
class Autoplay : public engine::ProcessService {
public:
    Phase framePhase() const override { return Phase::MakeInput; }
    struct Settings {
        std::uint64_t seed = 1;
        double patience = 180.0;  // simulated seconds without progress before giving up
        double reportEvery = 60.0;
        bool playOn = false;  // round the chain of worlds again once through, rather than stop
        std::ostream* report = nullptr;    // progress lines; none: standard output
        std::ostream* problems = nullptr;  // the reason it gave up; none: standard error
    };

    Autoplay(engine::Runtime& runtime, Settings settings);

    void beginFrame() override;
    void sceneLoaded(engine::Scene& scene) override;
    void sceneUnloading(engine::Scene& scene) override;
    void objectDestroyed(engine::SceneObject& object) override;

    bool failed() const { return failed_; }
    // Through the last world of the chain (the next one is a world played before).
    bool done() const { return done_; }

private:
    enum class Aim { None, Gather, Free, Fight, Pay, Eat, Upgrade, BreakWall, Enter };
    struct Intent {
        Aim aim = Aim::None;
        WorldView::Spot spot;
    };
    struct Shunned {
        const engine::SceneObject* object;
        double until;
    };

    // A rule of what to do next: it tries, and says whether it found something to do.
    struct Rule {
        const char* why;
        bool (Autoplay::*tryIt)(double now);
    };
    static const Rule kRules[];

    void decide(double now);
    // Whether the aim still holds: it re-plans the way when the ground changed and gives up on a
    // target that shows no effect; it presses nothing.
    bool stillValid(double now);
    // What the aim asks of its hands while it holds: the upgrade button pressed.
    void act(double now);
    void choose(double now);
    bool enterWhatIsOpen(double now);
    bool eatFoodLyingAbout(double now);
    bool cookWhenWeak(double now);
    bool fightOrHunt(double now);
    bool payForAPlot(double now);
    bool upgradeAWeapon(double now);
    bool freeWhatAPenHolds(double now);
    bool breakTheWall(double now);
    bool gather(double now);
    bool tryIntent(Aim aim, const WorldView::Spot& spot, double now);
    const WorldView::Spot* nearest(WorldView::Kind kind, int resourceID, bool breakableOnly, double now) const;
    int neededResource() const;
    // The weapon to upgrade first: one whose deposits alone yield what the plots ask; -1 if none.
    int weaponToUpgrade() const;
    int wanted(int resourceID) const;
    bool shunned(const engine::SceneObject* object, double now) const;
    void shun(const engine::SceneObject* object, double now, double seconds);
    void drop();

    void steer(double now);
    bool arrived() const;
    void setAxes(glm::vec2 direction);
    int workAt(const WorldView::Spot& spot) const;

    void watchProgress(double now);
    void report(double now);
    void giveUp(double now);
    void describe();
    std::ostream& out() const;
    std::ostream& problems() const;

    engine::Runtime& runtime_;
    Settings settings_;
    std::mt19937_64 random_;
    WorldView view_;
    WalkGrid grid_;
    double gridSignature_ = -1.0;
    std::vector<glm::vec2> path_;
    std::size_t pathAt_ = 0;

    Intent intent_;
    std::string doing_ = "starting";
    double nextDecision_ = 0.0;
    double arrivedAt_ = -1.0;
    int lastWork_ = 0;
    int levelBefore_ = 0;  // of the weapon being upgraded
    bool hunting_ = false;  // the creature fought is food, sought out however far
    double lastWorkChange_ = 0.0;
    std::vector<Shunned> shunned_;

    glm::vec2 lastSample_{0.0f};
    double nextSample_ = 0.0;
    int stuck_ = 0;
    double sidestepUntil_ = -1.0;
    glm::vec2 sidestep_{0.0f};

    std::uint64_t progressSignature_ = 0;
    double lastProgress_ = 0.0;
    double nextProgressCheck_ = 0.0;
    double nextReport_ = 0.0;

    int lastWorld_ = 0;
    std::string lastWorldName_;
    double worldStart_ = 0.0;
    HealthTally health_;
    bool failed_ = false;
    bool done_ = false;
};

}  // namespace app
