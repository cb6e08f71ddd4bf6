// What recording costs, on the current (virtual) display:
//  - whole frames of the Curve and Final scenes without and with a recording to MP4 (read-back, the pipe to
//    ffmpeg, and waiting for ffmpeg when it falls behind), medians in milliseconds, and the file's size;
//  - the parts on their own: the back-buffer read-back, and one frame handed to ffmpeg;
//  - the frames a lap of the roller coaster takes (movement is per frame), to size a lap's recording.
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/recorder.hpp"
#include "app/screenshot.hpp"
#include "app/workbench.hpp"
#include "scenes/final/final_scene.hpp"

namespace fs = std::filesystem;

namespace {
std::unique_ptr<Application> app;
fs::path scratch;

constexpr int WIDTH = 1000;
constexpr int HEIGHT = 800;
constexpr int FPS = 30;
constexpr int WARM_UP_FRAMES = 3;
constexpr int TIMED_FRAMES = 15;
constexpr int TIMED_PARTS = 30;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of each of `count` calls of work.
std::vector<double> Time(int count, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return ms;
}

struct SceneCase {
    std::string name;
    SceneButton button;
    std::function<void()> setUp;
};

// The same frames without and with a recording; the difference is what recording adds to a frame.
void RecordFrames(benchmark::State& state, const SceneCase& sceneCase) {
    app->SelectScene(sceneCase.button);
    finalScene.rollercoaster = finalScene.coasterCam = false;
    sceneCase.setUp();
    workbench.SetFrameRate(FPS, true);
    double plain = 0, recording = 0;
    uintmax_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < WARM_UP_FRAMES; ++i) app->Frame();
        plain = Median(Time(TIMED_FRAMES, [] { app->Frame(); }));
        std::string name = sceneCase.name;
        std::replace(name.begin(), name.end(), '/', '-');
        const fs::path video = scratch / (name + ".mp4");
        workbench.RecordFromStart(app->Window(), video.string());
        app->Frame();  // the encoder starts
        recording = Median(Time(TIMED_FRAMES, [] { app->Frame(); }));
        workbench.Finish();
        bytes = fs::file_size(video);
    }
    state.counters["plain_ms"] = plain;
    state.counters["recording_ms"] = recording;
    state.counters["added_ms"] = recording - plain;
    state.counters["added_percent"] = 100.0 * (recording - plain) / plain;
    state.counters["KiB_per_frame"] = static_cast<double>(bytes) / 1024.0 / (TIMED_FRAMES + 1);
}

// Reading the 1000 x 800 image back as RGB, as the recorder does every frame.
void ReadBack(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) ms = Time(TIMED_PARTS, [] { benchmark::DoNotOptimize(ReadBackRows(WIDTH, HEIGHT, 3)); });
    state.counters["median_ms"] = Median(ms);
}

// One frame into ffmpeg's pipe; when ffmpeg encodes slower than frames come, the write waits for it.
void PipeFrame(benchmark::State& state) {
    const std::vector<uint8_t> frame = ReadBackRows(WIDTH, HEIGHT, 3);
    Recorder recorder;
    std::string message;
    std::vector<double> ms;
    for (auto _ : state) {
        if (!recorder.Start((scratch / "pipe.mp4").string(), FPS, WIDTH, HEIGHT, message)) {
            state.SkipWithError(message.c_str());
            return;
        }
        ms = Time(TIMED_PARTS, [&] { recorder.AddFrame(frame, message); });
        recorder.Stop(message);
    }
    state.counters["median_ms"] = Median(ms);
}

// Frames from the station round to the station: the checkbox puts the train at sample 30, standing.
void LapFrames(benchmark::State& state) {
    uint64_t frames = 0;
    for (auto _ : state) {
        FinalScene scene;
        scene.CreateTrack();
        scene.carIndex = 30;
        scene.speed = 0;
        bool passedZero = false;
        frames = 0;
        while (!(passedZero && scene.carIndex >= 30) && frames < 100000) {
            const int32_t before = scene.carIndex;
            scene.AdvanceTrain();
            scene.PlaceCars();
            passedZero = passedZero || scene.carIndex < before;
            ++frames;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["video_seconds_at_30fps"] = static_cast<double>(frames) / FPS;
}
}  // namespace

int main(int argc, char** argv) {
    scratch = fs::temp_directory_path() / ("vorlo_recording_bench_" + std::to_string(getpid()));
    fs::create_directories(scratch);
    app = std::make_unique<Application>("Team Vorlo Graphic Project");
    app->InitGui();
    const SceneCase cases[] = {
        {"Curve", SceneButton::Curve, [] {}},
        {"Final", SceneButton::Final, [] {}},
        {"Final/coasterCam", SceneButton::Final, [] { finalScene.rollercoaster = finalScene.coasterCam = true; }},
    };
    for (const SceneCase& sceneCase : cases)
        benchmark::RegisterBenchmark(("Recording/" + sceneCase.name).c_str(),
                                     [sceneCase](benchmark::State& state) { RecordFrames(state, sceneCase); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Recording/part/read_back", ReadBack)->Iterations(1);
    benchmark::RegisterBenchmark("Recording/part/pipe_frame", PipeFrame)->Iterations(1);
    benchmark::RegisterBenchmark("Recording/lap_frames", LapFrames)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    app->Shutdown();
    fs::remove_all(scratch);
    return 0;
}
