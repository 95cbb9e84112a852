/*
 * Records a played session to a script file and replays it in a second world, to show that both
 * give the same result frame by frame. SDL events enter through Input, the recorder turns them
 * into timed joystick and press lines, and InputScriptPlayer feeds those back. InputWorld is the
 * common setup, and its seen list is what the two runs are compared by. The recorder has to finish
 * before its file is read.
 */
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/input/joystick.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_events.h"
#include "helpers/acre_run.h"
#include "helpers/log_capture.h"
#include "helpers/test_world.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The event is zeroed first, so fields that a helper leaves alone have a known value.
SDL_Event event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
SDL_Event key(Uint32 type, SDL_Scancode code) {
    SDL_Event e = event(type);
    e.key.keysym.scancode = code;
    return e;
}
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e = event(type);
    // SDL_Event is a union, and motion and button events lay out their coordinates differently, so
    // the member written must match the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e = event(type);
    // One fixed id makes down, motion and up belong to the same touch.
    e.tfinger.fingerId = 7;
    // SDL gives touch positions as fractions of the window: (0.5, 0.8) on 720 x 1280 is (360,
    // 1024), the middle of the joystick.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A 720 x 1280 screen with the joystick at (360, 1024) and a button at (600, 200); what each
// frame saw is kept: the joystick's axes and the presses so far.
struct InputWorld {
    // Kept in one place once loaded: the button's handler holds a pointer to this InputWorld, so a
    // moved or copied one would count presses in the wrong object.
    acre_test::TestWorld world;
    engine::Input* input = nullptr;
    engine::Joystick* stick = nullptr;
    int presses = 0;
    std::vector<std::pair<glm::vec2, int>> seen;

    InputWorld() {
        // The screen comes first because both the input and the UI events are built with it.
        auto& screen = world.runtime.services().emplace<engine::Screen>();
        input = &world.runtime.services().emplace<engine::Input>(&screen);
        input->addPointerListener(world.runtime.services().emplace<engine::UiEvents>(world.runtime, screen));
    }
    void load() {
        world.load([&](engine::Scene& s) {
            auto& canvas = s.createObject("Canvas");
            stick = &s.createObject("Joystick", &canvas).addComponent<engine::Joystick>();
            auto& play = s.createObject("Play", &canvas);
            auto& rect = play.addComponent<engine::ScreenRect>();
            // Anchored to the top left with y pointing up, so -200 means 200 pixels below the top
            // edge. With the pivot in the middle, the square reaches 80 pixels to each side of
            // (600, 200), which holds all the taps in the plan.
            rect.place({0, 1}, {160, 160}, {600, -200});
            rect.pivot = {0.5f, 0.5f};
            play.addComponent<engine::IconImage>();
            play.addComponent<engine::Button>().onPress.push_back([&] { ++presses; });
        });
    }
    void frame() {
        world.frame();
        // Read after the frame, so entry i holds what frame i led to, counted from 0 like the keys
        // of the plan.
        seen.emplace_back(stick->axes(), presses);
    }
};

TEST(InputRecorder, PlayerInputReplaysToTheSameAxesAndPressesEveryFrame) {
    acre_test::TempFolder dir;
    const auto file = dir / "session.txt";
    // Keys, a mouse drag, a touch drag and taps on the button, some in the same frame.
    std::map<int, std::vector<SDL_Event>> plan = {
        {3, {key(SDL_KEYDOWN, SDL_SCANCODE_W)}},
        {5, {key(SDL_KEYDOWN, SDL_SCANCODE_D)}},
        {9, {key(SDL_KEYUP, SDL_SCANCODE_W), key(SDL_KEYUP, SDL_SCANCODE_D)}},
        {12, {mouse(SDL_MOUSEBUTTONDOWN, 370, 1030)}},
        {14, {mouse(SDL_MOUSEMOTION, 433, 951)}},
        {17, {mouse(SDL_MOUSEMOTION, 300, 1200)}},
        {20, {mouse(SDL_MOUSEBUTTONUP, 300, 1200), mouse(SDL_MOUSEBUTTONDOWN, 600, 200)}},
        {21, {mouse(SDL_MOUSEBUTTONUP, 605, 198)}},
        {24, {finger(SDL_FINGERDOWN, 0.5f, 0.8f), finger(SDL_FINGERMOTION, 0.41f, 0.77f)}},
        {27, {finger(SDL_FINGERUP, 0.41f, 0.77f)}},
        {30, {mouse(SDL_MOUSEBUTTONDOWN, 590, 210), mouse(SDL_MOUSEBUTTONUP, 590, 210)}},
    };
    InputWorld played;
    played.load();
    // Hands the events in at the start of the frame, as the window does, before the recorder's turn.
    struct Feeder : engine::ProcessService {
        InputWorld* world = nullptr;
        std::map<int, std::vector<SDL_Event>>* plan = nullptr;
        int frame = 0;
        // Phases order the services within a frame; in a later one the recorder could miss this
        // frame's events or see them a frame late.
        Phase framePhase() const override { return Phase::Platform; }
        void beginFrame() override {
            // Indexing the map adds an empty list for a frame without events, which is why the
            // plan is not const.
            for (const auto& e : (*plan)[frame++]) world->input->handleEvent(e);
        }
    };
    auto& feeder = played.world.runtime.services().emplace<Feeder>();
    feeder.world = &played;
    feeder.plan = &plan;
    {
        auto& recorder = played.world.runtime.services().emplace<engine::InputRecorder>(
            played.world.runtime, file, std::vector<std::string>{"test session"});
        ASSERT_TRUE(recorder.ok());
        // The last planned event is in frame 30, so 36 frames leave some to settle after it.
        for (int frame = 0; frame < 36; ++frame) played.frame();
        recorder.finish("end");
    }
    // The press at (370, 1030) is only 10 and 6 pixels from the joystick's middle, too little to
    // steer.
    ASSERT_EQ(played.seen[12].first, glm::vec2(0.0f)) << "inside the dead zone";
    ASSERT_EQ(played.seen.back().second, 2) << "two taps on the button";

    std::string error;
    auto script = engine::InputScript::load(file, error);
    ASSERT_TRUE(script) << error;
    const std::string text = acre_test::slurp(file);
    EXPECT_EQ(text.rfind("# test session\n", 0), 0u) << text;
    // A tap is stored as the button's path and not as a position, so the replay needs no pointer
    // events.
    EXPECT_NE(text.find("press Canvas/Play\n"), std::string::npos) << text;

    InputWorld replayed;
    replayed.world.runtime.services().emplace<engine::InputScriptPlayer>(replayed.world.runtime, std::move(*script));
    replayed.load();
    for (int frame = 0; frame < 36; ++frame) replayed.frame();
    for (std::size_t i = 0; i < played.seen.size(); ++i) {
        // Compared exactly, not nearly: the axes must survive being written as text and read back
        // without losing a bit.
        EXPECT_EQ(replayed.seen[i].first, played.seen[i].first) << "frame " << i;
        EXPECT_EQ(replayed.seen[i].second, played.seen[i].second) << "frame " << i;
    }
}

TEST(InputRecorder, PausesAndScreenSizesAreRecordedAndAnUnwritableFileRecordsNothing) {
    acre_test::TempFolder dir;
    InputWorld played;
    played.load();
    auto& recorder = played.world.runtime.services().emplace<engine::InputRecorder>(played.world.runtime, dir / "p.txt",
                                                                                    std::vector<std::string>{});
    played.frame();
    played.world.runtime.setPaused(true);
    played.frame();
    played.world.runtime.setPaused(false);
    played.world.runtime.services().get<engine::Screen>().resize(1280, 720);
    played.frame();
    recorder.finish("end");
    // Pause and resume carry the time at which they were called, and the clock behind them runs on
    // while paused. The resize happens after the second frame but is noted in the third, hence
    // 0.05 and not 0.033. finish adds the closing comment line.
    EXPECT_EQ(acre_test::slurp(dir / "p.txt"),
              "0.016666666666666666 pause\n0.03333333333333333 resume\n0.05 screen 1280 720\n# end\n");

    acre_test::LogCapture log;
    engine::Runtime runtime;
    // The parent folder does not exist, so the file cannot be opened. That gives one logged error
    // and ok() returning false, not an exception.
    engine::InputRecorder broken(runtime, dir / "missing" / "x.txt", {});
    EXPECT_FALSE(broken.ok());
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
