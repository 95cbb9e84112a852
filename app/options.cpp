#include "app/options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Acre: gather, build and open the cave to the next world."};
    cli.set_version_flag("--version", "acre 0.1");
    cli.add_flag("--headless", o.headless, "run without window or sound, at a fixed frame time");
    auto* seconds = cli.add_option("--seconds", o.seconds, "stop after S seconds of simulated time")
                        ->check(CLI::NonNegativeNumber);
    cli.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber)->excludes(seconds);
    cli.add_option("--frame-time", o.frameTime, "seconds per frame in headless runs (default 1/60)")
        ->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--seed", o.seed, "seed of the random numbers (default 1)");
    cli.add_option("--save-dir", o.saveDir, "folder of the saved game (default: the per-user data folder)");
    cli.add_option("--dump-state", o.dumpState, "write the final state as JSON to FILE");
    cli.add_option("--scene", o.scene, "start in this scene");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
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
