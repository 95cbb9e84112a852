#include "engine/store/key_value_store.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class BenchDir {
public:
    BenchDir() {
        std::string pattern = "/tmp/acre-store-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One changed value and its save, as gameplay does every physics step.
void BM_StoreSave(benchmark::State& state) {
    BenchDir dir;
    engine::KeyValueStore store(dir.path() / "bench.sqlite");
    int value = 0;
    for (auto _ : state) {
        store.setInt("counter", ++value);
        store.save();
    }
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMicrosecond);

// The usual alternative: rewrite a small save file with write, fsync and rename.
void BM_FileRewriteFsync(benchmark::State& state) {
    BenchDir dir;
    const std::string target = (dir.path() / "save.bin").string();
    const std::string temp = target + ".tmp";
    std::array<char, 4096> bytes{};
    int value = 0;
    for (auto _ : state) {
        bytes[0] = static_cast<char>(++value);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
        ::close(fd);
        ::rename(temp.c_str(), target.c_str());
    }
}
BENCHMARK(BM_FileRewriteFsync)->Unit(benchmark::kMicrosecond);

// A fixed run of 10,000 saves on a fresh file, timed one by one: the worst single save is the
// frame it would drop (background checkpoints run meanwhile).
void BM_StoreSaveWorst(benchmark::State& state) {
    constexpr int kSaves = 10000;
    std::vector<double> micros;
    micros.reserve(kSaves);
    for (auto _ : state) {
        BenchDir dir;
        engine::KeyValueStore store(dir.path() / "bench.sqlite");
        micros.clear();
        for (int i = 1; i <= kSaves; ++i) {
            const auto start = std::chrono::steady_clock::now();
            store.setInt("counter", i);
            store.save();
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["max_us"] = micros.back();
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["median_us"] = micros[micros.size() / 2];
}
BENCHMARK(BM_StoreSaveWorst)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening a save at launch, with what the open checks: the whole file (about 90 keys after all
// three worlds, 4 KB) and, with a log left by a crash, every frame of the log (range(0) frames).
void BM_StoreOpen(benchmark::State& state) {
    BenchDir dir;
    const auto file = dir.path() / "bench.sqlite";
    {
        engine::KeyValueStore store(file);
        for (int i = 0; i < 90; ++i) store.setInt(std::to_string(i % 3 + 1) + "Key" + std::to_string(i), i);
    }
    const auto log = dir.path() / "bench.sqlite-wal";
    if (state.range(0) > 0) {
        // The log of a game that ended without clean-up: copied aside, put back before each open.
        const auto kept = dir.path() / "kept-wal";
        const pid_t pid = fork();
        if (pid == 0) {
            engine::KeyValueStore store(file);
            for (int i = 1; i <= state.range(0); ++i) {
                store.setInt("counter", i);
                store.save();
            }
            std::filesystem::copy_file(log, kept);
            _exit(0);
        }
        waitpid(pid, nullptr, 0);
        for (auto _ : state) {
            state.PauseTiming();
            std::filesystem::copy_file(kept, log, std::filesystem::copy_options::overwrite_existing);
            state.ResumeTiming();
            engine::KeyValueStore store(file);
            benchmark::DoNotOptimize(store.getInt("counter"));
        }
        return;
    }
    for (auto _ : state) {
        engine::KeyValueStore store(file);
        benchmark::DoNotOptimize(store.getInt("1Key0"));
    }
}
BENCHMARK(BM_StoreOpen)->Arg(0)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
