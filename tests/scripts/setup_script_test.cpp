// scripts/setup on a fresh machine, with the package tools replaced by stand-ins that say
// what they were asked and answer as told: nothing is installed.
#include "helpers/acre_run.h"
#include "helpers/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the setup script in a child shell whose PATH is one folder of symlinked tools and small
// fake commands, then checks the exit code, error text and package calls. Each case gets its own
// temporary folder; runSetup fills it, runs the script and reads the logs back. The fakes keep
// their state in files there, so it lasts from one process to the next. The script's path is
// relative, so the tests must start in the folder that holds scripts.
struct SetupOutcome {
    int exitCode = -1;
    std::string err;
    std::string aptCalls;  // one line per apt-get call, as run
};

// Runs scripts/setup with a PATH of the tools it needs and stand-ins for the rest: every
// package reads as missing, `id -u` gives `uid`, sudo is there only when asked, and apt-get
// answers its calls in turn from `aptAnswers` ("lock", "fail" or "ok").
SetupOutcome runSetup(const acre_test::TempFolder& dir, int uid, bool sudo, const std::vector<std::string>& aptAnswers,
                      const std::string& args = "") {
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    for (const char* tool : {"bash", "env", "grep", "cat", "mktemp", "rm", "dirname", "head", "tail", "sed"})
        fs::create_symlink(fs::path("/usr/bin") / tool, bin / tool);
    // The temporary stream closes at the end of its statement, so the file is complete before it
    // is made executable and run.
    const auto stub = [&](const char* name, const std::string& body) {
        std::ofstream(bin / name) << "#!/usr/bin/bash\n" << body << "\n";
        fs::permissions(bin / name, fs::perms::owner_all);
    };
    const std::string d = dir.path().string();
    stub("id", "echo " + std::to_string(uid));
    stub("dpkg-query", "exit 1");
    stub("cmake", "exit 0");
    stub("sleep", "exit 0");
    // After logging, exec looks the command up on the same PATH, so it still ends in the fake
    // apt-get.
    if (sudo) stub("sudo", "echo \"sudo $*\" >> '" + d + "/sudo-calls'; exec \"$@\"");
    std::ofstream answers(dir / "apt-answers");
    for (const auto& a : aptAnswers) answers << a << "\n";
    // Closed here so the answers are on disk before the child process reads them.
    answers.close();
    // Each call logs its arguments, reads the first answer and deletes that line. With "lock",
    // "ok" the first call exits 100 and the second 0; once the list is empty, calls fall to the
    // last case and fail.
    stub("apt-get",
         "echo \"$*\" >> '" + d + "/apt-calls'\n"
         "answer=$(head -n 1 '" + d + "/apt-answers'); sed -i 1d '" + d + "/apt-answers'\n"
         "case \"$answer\" in\n"
         "  lock) echo 'E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 7' >&2; exit 100 ;;\n"
         "  ok) exit 0 ;;\n"
         "  *) echo 'E: Unable to locate package libsdl2-dev' >&2; exit 100 ;;\n"
         "esac");
    const std::string command = "PATH='" + bin.string() + "' /usr/bin/bash scripts/setup " + args + " >'" + d +
                                "/out' 2>'" + d + "/err'";
    SetupOutcome r;
    const int status = std::system(command.c_str());
    // The exit status means something only after a normal exit; a shell killed by a signal gives
    // -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = acre_test::slurp(dir / "err");
    r.aptCalls = acre_test::slurp(dir / "apt-calls");
    return r;
}

TEST(SetupScript, WithoutRootOrSudoItStopsAtOnceSayingWhatToDo) {
    acre_test::TempFolder dir;
    const auto r = runSetup(dir, 1000, false, {});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("run scripts/setup once as root, or install sudo first"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("retrying"), std::string::npos) << r.err;
    EXPECT_TRUE(r.aptCalls.empty()) << r.aptCalls;
}

TEST(SetupScript, RetriesOnlyWhileThePackageLockIsHeld) {
    {
        SCOPED_TRACE("the lock is let go");
        acre_test::TempFolder dir;
        // Two refusals use up the "lock" answers, leaving one "ok" for update and one for install.
        const auto r = runSetup(dir, 0, false, {"lock", "lock", "ok", "ok"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("holds the package lock; retrying in 5 s (2)"), std::string::npos) << r.err;
        EXPECT_EQ(r.aptCalls.substr(0, r.aptCalls.find('\n')), "update -q");
        EXPECT_NE(r.aptCalls.find("install -y -q --no-install-recommends cmake "), std::string::npos) << r.aptCalls;
    }
    {
        SCOPED_TRACE("any other failure");
        acre_test::TempFolder dir;
        const auto r = runSetup(dir, 0, false, {"ok", "fail"});
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.err.find("E: Unable to locate package libsdl2-dev"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("retrying"), std::string::npos) << r.err;
        // Two lines are the update and the failed install; a third would mean a retry.
        EXPECT_EQ(std::count(r.aptCalls.begin(), r.aptCalls.end(), '\n'), 2) << r.aptCalls;
    }
}

TEST(SetupScript, ThroughSudoAndWithTheFuzzingToolsOnlyWhenAsked) {
    for (const bool fuzz : {false, true}) {
        SCOPED_TRACE(fuzz ? "--fuzz" : "no option");
        acre_test::TempFolder dir;
        const auto r = runSetup(dir, 1000, true, {"ok", "ok"}, fuzz ? "--fuzz" : "");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(acre_test::slurp(dir / "sudo-calls").find("sudo env DEBIAN_FRONTEND=noninteractive apt-get install"),
                  std::string::npos);
        // Comparing with fuzz checks both ways: the packages must be there with --fuzz and absent
        // without it.
        EXPECT_EQ(r.aptCalls.find(" clang libclang-rt-dev") != std::string::npos, fuzz) << r.aptCalls;
    }
}

}  // namespace
