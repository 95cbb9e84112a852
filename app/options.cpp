/*
 * Builds a CLI11 parser and fills the caller's Options from the command line. Options are bound
 * straight to fields, so a field whose option is absent keeps its default; --screenshot and
 * --screen-size are bound to local text instead and split up after cli.parse() returns. Validators
 * reject bad numbers during the parse, and the later steps throw CLI::ValidationError, so both
 * kinds of failure end in the same catch and give exit code 2. The result is empty when the
 * program should carry on.
 */
#include "app/options.h"

#include "engine/core/text_excerpt.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <iostream>
#include <string_view>

namespace app {

using engine::textExcerpt;

// After an exit code, `o` may be partly filled: fields are written as the parse goes and nothing
// is rolled back.
std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Acre: gather, build and open the cave to the next world."};
    cli.set_version_flag("--version", "acre 0.1");
    // CLI11's own number checks print the whole range of a double and let NaN through.
    const auto numberIn = [](double low, double high, std::string expected) {
        // CLI11 takes an empty string from a validator as a pass and any other text as the error
        // message.
        return CLI::Validator(
            [=](std::string& v) -> std::string {
                // std::stod stops at the first character it can't use and reports how many it
                // read, so "5s" gives used = 1 against a size of 2 and is refused.
                std::size_t used = 0;
                double d = -1.0;
                try {
                    d = std::stod(v, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                // The isfinite test matters when `high` is HUGE_VAL: std::stod reads "inf" as
                // infinity, which would pass both range comparisons.
                const bool ok = used > 0 && used == v.size() && std::isfinite(d) && d >= low && d <= high;
                return ok ? std::string() : "expected " + expected + ", got '" + textExcerpt(v) + "'";
            },
            "NUMBER");
    };
    const CLI::Validator nonNegative = numberIn(0.0, HUGE_VAL, "a number >= 0");
    cli.add_flag("--headless", o.headless, "run without window or sound, at a fixed frame time");
    auto* seconds = cli.add_option("--seconds", o.seconds, "stop after S seconds of simulated time")
                        ->check(nonNegative);
    // --frames and --seconds can't be given together; CLI11 reports the pair as a parse error.
    cli.add_option("--frames", o.frames, "stop after N frames")->check(nonNegative)->excludes(seconds);
    cli.add_option("--frame-time", o.frameTime, "seconds per frame in headless runs (default 1/60)")
        ->check(numberIn(1e-4, 1.0, "a number of seconds from 0.0001 to 1"));
    // CLI11 would take "-1" as the largest seed, and cap a longer number there too.
    const CLI::Validator seedNumber(
        [](std::string& v) -> std::string {
            std::uint64_t seed = 0;
            // from_chars takes no sign or leading space for an unsigned type and reports a number
            // too large through `ec`. Comparing `end` with the end of the text refuses trailing
            // characters, as in "12x".
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            const bool ok = !v.empty() && ec == std::errc() && end == v.data() + v.size();
            return ok ? std::string()
                      : "expected a whole number from 0 to 18446744073709551615, got '" + textExcerpt(v) + "'";
        },
        "SEED");
    cli.add_option("--seed", o.seed, "seed of the random numbers (default 1)")->check(seedNumber);
    cli.add_option("--save-dir", o.saveDir, "folder of the saved game (default: the per-user data folder)");
    cli.add_option("--dump-state", o.dumpState, "write the final state as JSON to FILE");
    cli.add_option("--scene", o.scene, "start in this scene (default: the splash scene)");
    cli.add_option("--content", o.content, "content folder (default: the repository's content/)");
    cli.add_flag("--gles", o.gles, "draw through OpenGL ES 3.0, the phone's graphics API (default: OpenGL 3.3 core)");
    cli.add_flag("--validate", o.validate, "check every scene, prefab and data file; exit 1 on any problem");
    cli.add_option("--input", o.inputScript,
                   "play an input script: lines of 'T joystick H V', 'T press NAME', 'T pause', 'T resume' or "
                   "'T screen W H' (see README)");
    cli.add_option("--record", o.record,
                   "write the session's input (touch, mouse, keys, gamepad) to FILE as an input script; "
                   "a windowed run then steps at the fixed frame time so the script replays headless");
    cli.add_flag("--autoplay", o.autoplay,
                 "the built-in player plays through every world (with --seconds or --frames: round them "
                 "again until the time is up); exit 3 when it cannot make progress; an input script beside "
                 "it may pause, resume, resize and press, but not steer");
    std::vector<std::string> shots;
    cli.add_option("--screenshot", shots, "write a PNG of the frame at simulated time T (FILE@T; repeatable)")
        ->take_all();
    std::string screenSize;
    cli.add_option("--screen-size", screenSize, "screen size in pixels, WxH (default 720x1280, portrait)");
    try {
        cli.parse(argc, argv);
        for (const auto& s : shots) {
            const auto at = s.rfind('@');
            std::size_t used = 0;
            double t = -1.0;
            if (at != std::string::npos && at > 0 && at + 1 < s.size()) {
                try {
                    t = std::stod(s.substr(at + 1), &used);
                } catch (const std::exception&) {
                    used = 0;
                }
            }
            if (used == 0 || at + 1 + used != s.size() || !std::isfinite(t) || t < 0.0)
                throw CLI::ValidationError("--screenshot",
                                           "expected FILE@T with T >= 0 seconds, got '" + textExcerpt(s) + "'");
            o.screenshots.push_back({s.substr(0, at), t});
        }
        if (!screenSize.empty()) {
            // Digits alone on each side: a number past int would wrap to a size that looks right.
            const auto side = [](std::string_view digits, int& out) {
                const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
                return !digits.empty() && digits[0] != '-' && ec == std::errc() &&
                       end == digits.data() + digits.size() && out >= 64 && out <= 8192;
            };
            const std::string_view size = screenSize;
            // The split is at the first x or X. "720X1280" gives 720 and 1280, while "720x1280x2"
            // leaves "1280x2" for the height, which fails because its digits end early.
            const auto x = size.find_first_of("xX");
            int w = 0, h = 0;
            if (x == std::string_view::npos || !side(size.substr(0, x), w) || !side(size.substr(x + 1), h))
                throw CLI::ValidationError("--screen-size",
                                           "expected WxH between 64 and 8192, got '" + textExcerpt(screenSize) + "'");
            // Both sides are stored only after both have passed, so a bad height never leaves a
            // new width behind.
            o.screenWidth = w;
            o.screenHeight = h;
        }
    } catch (const CLI::CallForHelp&) {
        // CLI11's help and version exceptions derive from CLI::ParseError, so they must be caught
        // before it, or --help would exit with 2.
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << cli.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "acre: " << e.what() << " (see --help)\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
