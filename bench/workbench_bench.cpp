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
#include <utility>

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
// A full-screen triangle with a heavy fragment stage, drawn four times: work the renderer does after the draw
// calls return.
GLuint HeavyFragmentProgram() {
    const char* vertex = "#version 450 core\nvoid main() { gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * "
                         "4.0 - 1.0, 0.0, 1.0); }\n";
    const char* fragment = "#version 450 core\nout vec4 colour; void main() { float v = 0.0; for (int i = 0; i < 16; "
                           "++i) v += sin(gl_FragCoord.x * float(i)); colour = vec4(v); }\n";
    const GLuint program = glCreateProgram();
    for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        const GLuint stage = glCreateShader(type);
        glShaderSource(stage, 1, &source, nullptr);
        glCompileShader(stage);
        glAttachShader(program, stage);
        glDeleteShader(stage);
    }
    glLinkProgram(program);
    return program;
}

// Synchronised timings see the deferred drawing: the figure "draws_over_clear" is what four heavy full-screen
// draws read against a clear (far above 1 when the readings cover the drawing; about 1 if they only timed
// the recording of the calls).
void SynchronisedDrawsAgainstAClear(benchmark::State& state) {
    const GLuint program = HeavyFragmentProgram();
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glUseProgram(program);
    passTimers.enabled = passTimers.synchronised = true;
    double clearMs = 0, drawsMs = 0;
    for (auto _ : state) {
        passTimers.Begin("clear");
        glClear(GL_COLOR_BUFFER_BIT);
        passTimers.End();
        passTimers.Begin("draws");
        for (int i = 0; i < 4; ++i) glDrawArrays(GL_TRIANGLES, 0, 3);
        passTimers.End();
        for (const PassReading& reading : passTimers.Collect())
            (reading.pass == "clear" ? clearMs : drawsMs) += reading.milliseconds;
    }
    state.counters["draws_over_clear"] = clearMs > 0 ? drawsMs / clearMs : 0;
    passTimers.enabled = passTimers.synchronised = false;
    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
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
    benchmark::RegisterBenchmark("Pass/synchronised_draws_vs_clear", SynchronisedDrawsAgainstAClear)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    passTimers.Release();
    fs::current_path(scratch.parent_path());
    fs::remove_all(scratch);
    return 0;
}
