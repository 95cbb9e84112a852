#include "app/game_session.h"

#include "app/autoplay/autoplay.h"
#include "app/builtin_scenes.h"
#include "app/content_folder.h"
#include "app/output_files.h"
#include "app/save_folder.h"
#include "app/state_dump.h"
#include "app/stop_signals.h"
#include "engine/animation/animator_library.h"
#include "engine/audio/audio.h"
#include "engine/content/asset_library.h"
#include "engine/content/content_scenes.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script_player.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_events.h"
#include "game/core/scene_names.h"
#include "game/presentation/player_settings.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

namespace app {

GameSession::GameSession(Options options) : options_(std::move(options)) {
    // The platform layer's own handlers would only queue a quit event, which a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // What the command line names, and the display a window needs, are checked before the save
    // is opened, created or moved aside.
    if (!checkInputs()) return;
    if (!options_.headless && !engine::Window::displayAvailable()) {
        // A window on a driver without a screen would play where nobody sees it.
        std::cerr << "acre: no display to play on; use --headless to run without a window (see --help)\n";
        startFailure_ = 1;
        return;
    }
    runtime_.random.seed(options_.seed);
    runtime_.fallbackScene = game::kFirstWorldScene;
    // Past a file-size limit writes fail, as on a full disk, instead of the signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::error_code ec;
    std::filesystem::create_directories(saveDir_, ec);  // else the store says what is wrong
    // A second game on one save would overwrite the first one's progress key by key.
    if (runtime_.services().emplace<engine::KeyValueStore>(saveFile(saveDir_)).inUseElsewhere()) {
        std::cerr << "acre: the save in " << saveDir_.string() << " is in use by another running game\n";
        startFailure_ = 1;
        return;
    }
    runtime_.services().emplace<engine::Screen>().resize(options_.screenWidth, options_.screenHeight);
    if (!options_.headless || !options_.screenshots.empty()) openWindow();
    auto& audio = runtime_.services().emplace<engine::Audio>(
        runtime_.clock, options_.headless || windowFailed_ ? engine::Audio::Output::Silent : engine::Audio::Output::Mixer);
    // The dump lists every sound started since the run began.
    if (!options_.dumpState.empty()) audio.keepStarts();
    // After the store and the sound, which it sets up; after the window, whose keys it reads.
    runtime_.services().emplace<game::PlayerSettings>(runtime_);
    // First among the pointer listeners, so a tap on a button does not also grab the joystick.
    engine::Input::of(runtime_.services()).addPointerListener(
        runtime_.services().emplace<engine::UiEvents>(runtime_, runtime_.services().get<engine::Screen>()));
    registerBuiltinScenes(runtime_);
    // Content scenes replace the built-in ones of the same name.
    auto& assets = runtime_.services().emplace<engine::AssetLibrary>(runtime_);
    if (!contentDir_.empty()) {
        runtime_.services().emplace<engine::AnimatorLibrary>(contentDir_ / "animators");
        assets.load(contentDir_);
        for (const auto& e : assets.errors()) engine::log::error(e.text());
        engine::registerContentScenes(runtime_, assets);
    }
}

GameSession::~GameSession() = default;

bool GameSession::checkInputs() {
    if (!options_.inputScript.empty()) {
        std::string error;
        inputScript_ = engine::InputScript::load(options_.inputScript, error);
        // A stop while the script is read (a pipe, say) cuts the reading short: that is the stop.
        if (const int signal = StopSignals::received()) {
            startFailure_ = 128 + signal;
            return false;
        }
        if (!inputScript_) {
            std::cerr << "acre: " << error << "\n";
            startFailure_ = 2;
            return false;
        }
        // The built-in player sets the joystick every frame; a script's setting would be lost.
        for (const auto& step : inputScript_->steps())
            if (options_.autoplay && step.kind == engine::InputScript::Step::Kind::Joystick) {
                std::cerr << "acre: " << options_.inputScript << ":" << step.line
                          << ": a joystick line, but --autoplay steers (see --help)\n";
                startFailure_ = 2;
                return false;
            }
    }
    saveDir_ = saveFolder(options_.saveDir);
    if (const std::string problem = outputFileProblem(options_, saveFile(saveDir_)); !problem.empty()) {
        std::cerr << "acre: " << problem << " (see --help)\n";
        startFailure_ = 2;
        return false;
    }
    contentDir_ = contentFolder(options_.content);
    if (!contentDir_.empty())
        if (const std::string problem = contentFolderProblem(contentDir_); !problem.empty()) {
            std::cerr << "acre: " << problem << "\n";
            startFailure_ = 1;
            return false;
        }
    return true;
}

void GameSession::openWindow() {
    engine::WindowSettings settings;
    settings.title = "Acre";
    settings.headless = options_.headless;
    settings.gles = options_.gles;
    // Headless, the window is there for the screenshots alone.
    settings.drawOnlyShots = options_.headless;
    settings.width = options_.screenWidth;
    settings.height = options_.screenHeight;
    try {
        auto& window = runtime_.services().emplace<engine::Window>(runtime_, settings);
        for (const auto& shot : options_.screenshots) window.addScreenshot(shot.file, shot.time);
    } catch (const std::exception& e) {
        engine::log::error(std::string("cannot open the window: ") + e.what());
        windowFailed_ = true;
    }
}

std::string GameSession::firstScene() const {
    // A player starts at the splash, which leads on through loading to the stored world.
    return runtime_.hasScene("SplashScene") ? "SplashScene" : runtime_.fallbackScene;
}

bool GameSession::finished() const {
    const auto& clock = runtime_.clock;
    if (runtime_.quitRequested() || StopSignals::received()) return true;
    if (options_.frames) return static_cast<std::int64_t>(clock.frameCount) >= *options_.frames;
    // Unscaled, so a paused time scale cannot keep a timed run going forever.
    if (options_.seconds) return clock.unscaledTime + 1e-9 >= *options_.seconds;
    return false;
}

std::optional<int> GameSession::start() {
    if (startFailure_) return startFailure_;
    // Both make the frame's input, in this order: the script's pauses, resumes, resizes and
    // presses come before the built-in player looks at the frame.
    if (inputScript_) runtime_.services().emplace<engine::InputScriptPlayer>(runtime_, std::move(*inputScript_));
    if (windowFailed_) return 1;
    if (options_.autoplay) {
        Autoplay::Settings settings;
        settings.seed = options_.seed;
        // A run of given length plays on through the worlds again; else it ends after the last.
        settings.playOn = options_.seconds.has_value() || options_.frames.has_value();
        runtime_.services().emplace<Autoplay>(runtime_, settings);
    }
    if (!options_.record.empty() && !startRecording()) return 1;
    runtime_.loadSceneNow(options_.scene.empty() ? firstScene() : options_.scene);
    return std::nullopt;
}

int GameSession::run() {
    if (const auto failed = begin()) return *failed;
    while (step())
        if (!options_.headless) waitForNextFrame();
    return end();
}

std::optional<int> GameSession::begin() {
    if (const auto failed = start()) return failed;
    window_ = runtime_.services().find<engine::Window>();
    // The built-in player plays on until it is through or stuck.
    if (options_.headless && !options_.seconds && !options_.frames && !options_.autoplay)
        options_.seconds = std::max(10.0, (window_ ? window_->lastScreenshotTime() : 0.0) + options_.frameTime);
    lastFrame_ = std::chrono::steady_clock::now();
    return std::nullopt;
}

bool GameSession::step() {
    if (finished()) return false;
    if (options_.headless) {
        runtime_.frame(options_.frameTime);
        // Nothing but the script can bring a headless run back from the background.
        if (runtime_.paused() && !scriptCanResume()) {
            engine::log::warning("the run ends in the background: nothing left in the input script resumes it");
            return false;
        }
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    runtime_.frame(fixedStep() ? options_.frameTime : std::chrono::duration<double>(now - lastFrame_).count());
    lastFrame_ = now;
    return true;
}

bool GameSession::fixedStep() const {
    // A recorded session keeps the headless frame time, so that its replay steps alike; so
    // does the built-in player, so that a seed plays in a window as it does headless (with
    // the display's frame times its choices drift, and so do its figures).
    return !options_.record.empty() || options_.autoplay;
}

void GameSession::waitForNextFrame() const {
    using clock = std::chrono::steady_clock;
    const auto pace = fixedStep() ? std::chrono::duration<double>(options_.frameTime)
                                  : std::chrono::duration<double>(1.0 / 60.0);
    // A vsynced swap already paces the frames; in the background nothing is drawn to pace them.
    if (runtime_.paused())
        std::this_thread::sleep_until(lastFrame_ + std::chrono::milliseconds(50));
    else if (!window_ || !window_->vsyncActive())
        std::this_thread::sleep_until(lastFrame_ + std::chrono::duration_cast<clock::duration>(pace));
}

int GameSession::end() {
    if (auto* recorder = runtime_.services().find<engine::InputRecorder>())
        recorder->finish("end: " + std::to_string(runtime_.clock.frameCount) + " frames; replay with --frames " +
                         std::to_string(runtime_.clock.frameCount));
    if (window_ && window_->pendingScreenshots() > 0)
        engine::log::warning(std::to_string(window_->pendingScreenshots()) + " screenshot(s) not taken: the run ended first");
    // Saves that failed to the end lost progress: that run did not succeed.
    auto* store = runtime_.services().find<engine::KeyValueStore>();
    const bool kept = !store || store->finish();
    bool written = writeStateDump();
    if (window_ && window_->failedScreenshots() > 0) written = false;
    if (const int signal = StopSignals::received()) return 128 + signal;
    if (!written || !kept) return 1;
    const auto* autoplay = runtime_.services().find<Autoplay>();
    return autoplay && autoplay->failed() ? 3 : 0;
}

bool GameSession::startRecording() {
    const auto& screen = runtime_.services().get<engine::Screen>();
    std::string replay = "acre --headless --seed " + std::to_string(options_.seed) + " --frame-time " +
                         engine::InputRecorder::exactText(options_.frameTime) + " --screen-size " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height);
    if (!options_.scene.empty()) replay += " --scene " + options_.scene;
    auto& recorder = runtime_.services().emplace<engine::InputRecorder>(
        runtime_, options_.record,
        std::vector<std::string>{"acre input recording, seed " + std::to_string(options_.seed),
                                 "replay from the same starting save: " + replay + " --input FILE --frames N"});
    return recorder.ok();
}

bool GameSession::scriptCanResume() const {
    const auto* player = runtime_.services().find<engine::InputScriptPlayer>();
    return player && player->resumesLater();
}

bool GameSession::writeStateDump() const {
    if (options_.dumpState.empty()) return true;
    std::ofstream out(options_.dumpState);
    // Stored text need not be UTF-8 (a damaged or edited save): such bytes become U+FFFD.
    out << stateDump(runtime_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    out.close();
    if (out) return true;
    engine::log::error("could not write the state to " + options_.dumpState);
    return false;
}

}  // namespace app
