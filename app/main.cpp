#include "app/game_session.h"
#include "app/options.h"
#include "app/register_all.h"
#include "app/validate_command.h"

int main(int argc, char** argv) {
    // Before anything reads content: the classes, models, sounds and pictures it may name.
    app::registerAll();
    app::Options options;
    if (auto exitCode = app::parseOptions(argc, argv, options)) return *exitCode;
    if (options.validate) return app::runValidation(options);
    app::GameSession session(options);
    return session.run();
}
