// Costs of the tools around the scenes, on the current (virtual) display:
//  - memory over repeated shader reloads (all programs good, and with one broken fragment stage), from the
//    process's resident set before and after;
//  - what GPU pass timing adds to a pass: the same small pass with and without a timer query around it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/application.hpp"
#include "render/pass_timers.hpp"
#include "render/shader_program_table.hpp"

namespace fs = std::filesystem;

namespace {
std::unique_ptr<Application> app;
constexpr int RELOADS = 200;
constexpr int WARM_UP_RELOADS = 10;  // the driver's caches fill during the first reloads

double ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Reloads RELOADS times after a warm-up; reports the resident-set growth and the time per reload.
void MeasureReloads(benchmark::State& state) {
    size_t failures = 0;
    for (int i = 0; i < WARM_UP_RELOADS; ++i) shaderPrograms.ReloadAll();
    const double before = ResidentKiB();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (int i = 0; i < RELOADS; ++i) failures = shaderPrograms.ReloadAll().size();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double after = ResidentKiB();
    state.counters["rss_before_KiB"] = before;
    state.counters["rss_growth_KiB"] = after - before;
    state.counters["failed_programs"] = static_cast<double>(failures);
    state.counters["ms_per_reload"] = seconds * 1000.0 / RELOADS;
}

void ReloadAllGood(benchmark::State& state) { MeasureReloads(state); }

void ReloadWithBrokenFragment(benchmark::State& state) {
    const fs::path fragment = "../Shader/Vorlo_Fragment.frag";
    std::string good;
    {
        std::ifstream file(fragment);
        good.assign(std::istreambuf_iterator<char>(file), {});
    }
    std::ofstream(fragment) << good << "\nvoid broken() { not glsl }\n";
    MeasureReloads(state);
    std::ofstream(fragment) << good;
}

// A small pass: clearing the 1000 x 800 window twice.
void SmallPass() {
    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_COLOR_BUFFER_BIT);
}

void PassUntimed(benchmark::State& state) {
    for (auto _ : state) {
        SmallPass();
        glFinish();
    }
}

void PassTimed(benchmark::State& state) {
    passTimers.enabled = true;
    for (auto _ : state) {
        {
            TimedPass pass("small");
            SmallPass();
        }
        glFinish();
        benchmark::DoNotOptimize(passTimers.Collect());
    }
    passTimers.enabled = false;
}
}  // namespace

int main(int argc, char** argv) {
    // Reloads edit a shader file: work on a copy, in a scratch folder laid out like build/ beside Shader/.
    const fs::path scratch = fs::temp_directory_path() / ("vorlo_workbench_bench_" + std::to_string(getpid()));
    fs::create_directories(scratch / "run");
    fs::copy(fs::absolute("../Shader"), scratch / "Shader");
    fs::current_path(scratch / "run");

    app = std::make_unique<Application>("Team Vorlo Graphic Project");
    benchmark::RegisterBenchmark("Reload/all_good", ReloadAllGood)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("Reload/broken_fragment", ReloadWithBrokenFragment)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("Pass/untimed", PassUntimed)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Pass/timed", PassTimed)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    passTimers.Release();
    fs::current_path(scratch.parent_path());
    fs::remove_all(scratch);
    return 0;
}
