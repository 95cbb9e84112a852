// The input scripts the README points a newcomer to do what their names say, from a fresh save.
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

namespace {

TEST(ExampleScripts, EachWalksToItsTargetAndGathersFromIt) {
    struct Case { const char* script; const char* gathered; };
    for (const Case c : {Case{"docs/examples/walk_to_first_rock.txt", "1Stone"},
                         Case{"docs/examples/walk_to_first_tree.txt", "1Wood"}}) {
        SCOPED_TRACE(c.script);
        acre_test::TempFolder dir;
        const auto state = dir / "state.json";
        const auto r = acre_test::runAcre(dir, std::string("--headless --seconds 14 --save-dir '") + dir.path().string() +
                                                   "' --input " + c.script + " --dump-state '" + state.string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto dump = nlohmann::json::parse(acre_test::slurp(state));
        EXPECT_EQ(dump["scene"], "Tutorial");
        EXPECT_GT(dump["store"].value(c.gathered, 0), 0) << dump["store"].dump();
    }
}

}  // namespace
