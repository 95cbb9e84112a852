#include "app/game_session.h"
#include "app/options.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::parseOptions(argc, argv, options)) return *exitCode;
    app::GameSession session(options);
    return session.run();
}
