// Whole frames of the real program, per scene and setting, on the current (virtual) display.
// Each case presses its scene's button, applies its setting, warms up, then times single frames and
// reports their median and 95th percentile in milliseconds, and the medians of the whole process's CPU time and
// page faults per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/workbench.hpp"
#include "core/camera.hpp"
#include "render/pass_timers.hpp"
#include "render/shader_program_table.hpp"
#include "render/stage_source.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/model/mesh_scene.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "scenes/shadow/shadow_scene.hpp"

namespace {
std::unique_ptr<Application> app;
// The final scene's savings, all on unless a case turns one off to measure what it saves.
FinalSceneSavings savings;

constexpr int WARM_UP_FRAMES = 3;   // the first draw with a new program compiles shader variants
constexpr int TIMED_FRAMES = 15;

struct FrameCase {
    std::string name;
    SceneButton button;
    std::function<void()> setUp;  // runs after the button press
    std::function<void()> tearDown = [] {};
};

// ---- the final scene's floor ------------------------------------------------------
// The final scene's three passes (depth pass, terrain, water) each draw the 512 x 512 terrain grid as
// patches. Swapping the GrassFin program's control stage for one that drops every patch, with every pass
// handed the whole grid, leaves that work and every upload in place and removes all shading: the yardstick,
// what this machine charges for the three full draws. The scene itself hands over only the quads in view, so
// it can go below it; "Final/floor/in_view" is its own floor.
const char* const CULL_ALL_PATCHES = R"(#version 450 core
layout(vertices = 3) out;
in VertexData { vec3 worldPosition; vec2 texCoord; float ground; } tc_in[];
out VertexData { vec3 worldPosition; vec2 texCoord; float ground; } tc_out[];
patch out float growBlades;
void main()
{
    gl_out[gl_InvocationID].gl_Position = gl_in[gl_InvocationID].gl_Position;
    tc_out[gl_InvocationID].worldPosition = tc_in[gl_InvocationID].worldPosition;
    tc_out[gl_InvocationID].texCoord = tc_in[gl_InvocationID].texCoord;
    tc_out[gl_InvocationID].ground = tc_in[gl_InvocationID].ground;
    growBlades = 0.0;
    gl_TessLevelOuter[0] = gl_TessLevelOuter[1] = gl_TessLevelOuter[2] = 0.0;
    gl_TessLevelInner[0] = 0.0;
}
)";

// Why the current case could not set itself up (a shader variant whose anchor text is gone); empty when it could.
std::string setUpError;

// Replaces one stage of a linked program and relinks it under the same handle.
void ReplaceStage(GLuint program, GLenum stageType, const StageSource& source) {
    GLuint attached[5];
    GLsizei count = 0;
    glGetAttachedShaders(program, 5, &count, attached);
    for (GLsizei k = 0; k < count; ++k) {
        GLint type = 0;
        glGetShaderiv(attached[k], GL_SHADER_TYPE, &type);
        if (static_cast<GLenum>(type) == stageType) glDetachShader(program, attached[k]);
    }
    const GLuint stage = CompileStageSource(stageType, source).shader;
    glAttachShader(program, stage);
    glLinkProgram(program);
    glDeleteShader(stage);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) setUpError = "the shader variant does not link";
}

// ---- one pass at its floor ---------------------------------------------------------
// A GrassFin stage read from its file with one piece of text replaced: the pass it concerns does the least it
// can (its patches dropped, no blades, no shadow taps) while the rest of the frame stays as it is.
struct StageVariant {
    const char* file;
    GLenum stageType;
    const char* anchor;
    const char* replacement;
};

const StageVariant DEPTH_PASS_CULLED = {"Vorlo_Tess_Control_GrassFin.tesc", GL_TESS_CONTROL_SHADER,
                                        "if (OutsideView(", "if (depthPass || OutsideView("};
const StageVariant WATER_CULLED = {"Vorlo_Tess_Control_GrassFin.tesc", GL_TESS_CONTROL_SHADER, "if (OutsideView(",
                                   "if (sea == 1 || OutsideView("};
const StageVariant NO_GRASS = {"Vorlo_Tess_Control_GrassFin.tesc", GL_TESS_CONTROL_SHADER, "growBlades = 1.0;",
                               "SetLevels(1.0, 1.0, 1.0, 1.0); return;"};
const StageVariant NO_SHADOW_TAPS = {"Vorlo_Fragment_GrassFin.frag", GL_FRAGMENT_SHADER, "float SunVisibility()\n{",
                                     "float SunVisibility()\n{\n    return 1.0;"};

std::function<void()> UseVariant(const StageVariant& variant) {
    return [variant] {
        // Read as the program reads it, includes and all; the anchor may lie in an included file.
        StageSource stage = ReadStageSource(std::string(SHADER_FOLDER) + variant.file);
        std::string& source = stage.text;
        const size_t at = source.find(variant.anchor);
        if (at == std::string::npos) {
            setUpError = std::string(variant.file) + " no longer holds \"" + variant.anchor + "\"";
            return;
        }
        source.replace(at, std::string(variant.anchor).size(), variant.replacement);
        ReplaceStage(shaderPrograms.GetHandle(ProgramId::GrassFin), variant.stageType, stage);
    };
}

// A set-up that also times each pass on its own ("Precise timings").
std::function<void()> Precisely(std::function<void()> setUp) {
    return [setUp] {
        setUp();
        workbench.preciseTimings = true;
    };
}

void UseFloorProgram() {
    ReplaceStage(shaderPrograms.GetHandle(ProgramId::GrassFin), GL_TESS_CONTROL_SHADER,
                 StageSourceFromText("patch-dropping control stage", CULL_ALL_PATCHES));
}
void UseWholeGrid() { savings.cullTerrain = false; }
void UseYardstick() {
    UseFloorProgram();
    UseWholeGrid();
}
// Every program back as its files say.
void RestorePrograms() { shaderPrograms.ReloadAll(); }

void ResetFinalScene() {
    finalScene.rollercoaster = finalScene.coasterCam = false;
    finalScene.fog = finalScene.toon = false;
    savings = FinalSceneSavings();
    finalScene.savings = &savings;
    noiseScene.flatOnSquare = true;
}

// The savings of the latest round turned off together: the frame as it was before them, in the same run.
void WithoutLatestSavings() {
    savings.waterByDistance = savings.leanCoaster = savings.railFacesTowardLight = false;
    savings.constantsPerDraw = savings.cacheNoiseImages = false;
    noiseScene.flatOnSquare = false;
}

// A set-up followed by the frame as it was before the latest savings.
std::function<void()> Before(std::function<void()> setUp) {
    return [setUp] {
        setUp();
        WithoutLatestSavings();
    };
}

// The noise scene's yardstick: its 512 x 512 grid drawn once with the image of the last update, nothing computed
// (the grid even where the scene itself would draw two triangles).
class GridDrawScene : public Scene {
public:
    void Update() override {}
    void Draw() override {
        const bool onSquare = noiseScene.flatOnSquare;
        noiseScene.flatOnSquare = false;
        noiseScene.DrawObjectPass();
        noiseScene.flatOnSquare = onSquare;
    }
} gridDrawScene;

// A scene that draws nothing: the frame loop, the GUI windows and the buffer swap alone.
class EmptyScene : public Scene {
public:
    void Update() override {}
    void Draw() override {}
} emptyScene;

// CPU time of every thread of the process (the renderer's own threads too): the work a frame takes, which other
// programs on a busy machine stretch far less than its wall-clock time.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Pages the kernel had to map in for the process so far: fresh allocations touched for the first time.
long MinorPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(fraction * (values.size() - 1) + 0.5);
    return values[index];
}

// With "Precise timings" each pass is timed between two waits for the renderer: the frame's own readings, taken
// before the next frame's "Stats" update collects them, split its time by pass.
const char* const TIMED_PASSES[][2] = {
    {"Shadow pass", "shadow_pass_ms"}, {"Terrain", "terrain_ms"}, {"Coaster", "coaster_ms"}, {"Water", "water_ms"}};

void TakePassReadings(std::map<std::string, std::vector<double>>& passMs) {
    for (const PassReading& reading : passTimers.Collect()) passMs[reading.pass].push_back(reading.milliseconds);
}

void RunFrames(benchmark::State& state, const FrameCase& frameCase) {
    app->SelectScene(frameCase.button);
    workbench.statsVisible = true;  // as at start-up; a case may hide it
    ResetFinalScene();
    workbench.preciseTimings = false;  // timer queries: they leave the renderer's overlap of passes alone
    setUpError.clear();
    frameCase.setUp();
    if (!setUpError.empty()) {
        frameCase.tearDown();
        state.SkipWithError(setUpError.c_str());
        return;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i) app->Frame();
    std::vector<double> frameMs;
    std::vector<double> cpuMs;
    std::vector<double> faults;
    std::vector<double> updateMs;
    std::map<std::string, std::vector<double>> passMs;
    for (auto _ : state) {
        for (int i = 0; i < TIMED_FRAMES; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ProcessCpuMilliseconds();
            const long faultsStart = MinorPageFaults();
            app->Frame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                  .count());
            cpuMs.push_back(ProcessCpuMilliseconds() - cpuStart);
            faults.push_back(static_cast<double>(MinorPageFaults() - faultsStart));
            updateMs.push_back(workbench.lastUpdateSeconds * 1e3);
            if (workbench.preciseTimings) TakePassReadings(passMs);
        }
    }
    frameCase.tearDown();
    state.counters["median_ms"] = Percentile(frameMs, 0.5);
    state.counters["p95_ms"] = Percentile(frameMs, 0.95);
    state.counters["cpu_ms"] = Percentile(cpuMs, 0.5);
    state.counters["page_faults"] = Percentile(faults, 0.5);
    state.counters["update_ms"] = Percentile(updateMs, 0.5);  // the scene's CPU work before it draws
    double passesMs = 0;
    for (const auto& names : TIMED_PASSES)
        if (!passMs[names[0]].empty()) {
            state.counters[names[1]] = Percentile(passMs[names[0]], 0.5);
            passesMs += state.counters[names[1]];
        }
    // How much of the frame the timed passes account for (the rest: GUI, swap, CPU work between passes).
    if (passesMs > 0) state.counters["passes_share"] = passesMs / state.counters["median_ms"];
}

void NoSetUp() {}

// ---- cases: one row per scene and setting -------------------------------------
std::vector<FrameCase> Cases() {
    std::vector<FrameCase> cases = {
        {"Empty/baseline", SceneButton::Curve, [] { app->ShowScene(&emptyScene); }},
        {"Model/default", SceneButton::Model, NoSetUp},
        {"Noise/default", SceneButton::Noise, NoSetUp},
        {"Noise/grid_draw", SceneButton::Noise, [] { app->ShowScene(&gridDrawScene); }},
        {"Curve/default", SceneButton::Curve, NoSetUp},
        {"Shadow/default", SceneButton::Shadow, NoSetUp},
        // Without the "Stats" window there are no timer queries: the difference is what timing costs.
        {"Model/default/stats_hidden", SceneButton::Model, [] { workbench.statsVisible = false; }},
        {"Shadow/default/stats_hidden", SceneButton::Shadow, [] { workbench.statsVisible = false; }},
        {"Final", SceneButton::Final, NoSetUp},
        {"Final/floor", SceneButton::Final, UseYardstick, RestorePrograms},
        {"Final/floor/in_view", SceneButton::Final, UseFloorProgram, RestorePrograms},
        // Every pass handed the whole grid: what drawing only the quads in view saves.
        {"Final/whole_grid", SceneButton::Final, UseWholeGrid},
        // Each pass at its own floor, timed pass by pass: the difference to "Final/precise_timings" is what the
        // pass costs above it.
        {"Final/floor/depth", SceneButton::Final, Precisely(UseVariant(DEPTH_PASS_CULLED)), RestorePrograms},
        {"Final/floor/grass", SceneButton::Final, Precisely(UseVariant(NO_GRASS)), RestorePrograms},
        {"Final/floor/water", SceneButton::Final, Precisely(UseVariant(WATER_CULLED)), RestorePrograms},
        {"Final/floor/shadow_taps", SceneButton::Final, Precisely(UseVariant(NO_SHADOW_TAPS)), RestorePrograms},
        // The waits of "Precise timings" (on by default on a software renderer) cost the overlap of passes.
        {"Final/precise_timings", SceneButton::Final, [] { workbench.preciseTimings = true; }},
        // The same split at the floor, and with the coaster: what each pass costs above its floor.
        {"Final/floor/precise_timings", SceneButton::Final, Precisely(UseYardstick), RestorePrograms},
        {"Final/rollercoaster/precise_timings", SceneButton::Final, Precisely([] { finalScene.rollercoaster = true; })},
        {"Final/rollercoaster", SceneButton::Final, [] { finalScene.rollercoaster = true; }},
        // The rails and pillars left out: what the cars alone cost.
        {"Final/rollercoaster/cars_only", SceneButton::Final, [] {
             finalScene.rollercoaster = true;
             finalScene.showTrack = false;
         }, [] { finalScene.showTrack = true; }},
        {"Final/coasterCam", SceneButton::Final, [] { finalScene.rollercoaster = finalScene.coasterCam = true; }},
        // Each of the scene's savings turned off on its own: the difference to "Final" (or its coaster case) is
        // what it saves.
        {"Final/upload_each_pass", SceneButton::Final, [] { savings.keepTerrainUploaded = false; }},
        {"Final/water_everywhere", SceneButton::Final, [] { savings.waterOnlyWhereWet = false; }},
        {"Final/full_detail", SceneButton::Final, [] { savings.detailByDistance = false; }},
        {"Final/full_detail/precise_timings", SceneButton::Final, Precisely([] { savings.detailByDistance = false; })},
        {"Final/rollercoaster/unbatched", SceneButton::Final, [] {
             finalScene.rollercoaster = true;
             savings.batchCoaster = false;
         }},
        {"Final/coasterCam/full_detail", SceneButton::Final, [] {
             finalScene.rollercoaster = finalScene.coasterCam = true;
             savings.detailByDistance = false;
         }},
        {"Final/fog+toon", SceneButton::Final, [] { finalScene.fog = finalScene.toon = true; }},
        // The latest savings, each turned off on its own, then all of them (".../before"), for the main cases.
        {"Final/water_full_detail", SceneButton::Final, [] { savings.waterByDistance = false; }},
        {"Final/constants_per_pixel", SceneButton::Final, [] { savings.constantsPerDraw = false; }},
        {"Final/noise_every_frame", SceneButton::Final, [] { savings.cacheNoiseImages = false; }},
        {"Final/rollercoaster/whole_coaster", SceneButton::Final, [] {
             finalScene.rollercoaster = true;
             savings.leanCoaster = false;
         }},
        {"Final/rollercoaster/all_rail_faces", SceneButton::Final, [] {
             finalScene.rollercoaster = true;
             savings.railFacesTowardLight = false;
         }},
        {"Final/rollercoaster/constants_per_pixel", SceneButton::Final, [] {
             finalScene.rollercoaster = true;
             savings.constantsPerDraw = false;
         }},
        {"Noise/default/on_grid", SceneButton::Noise, [] { noiseScene.flatOnSquare = false; }},
        {"Final/before", SceneButton::Final, Before(NoSetUp)},
        {"Final/precise_timings/before", SceneButton::Final, Precisely(Before(NoSetUp))},
        {"Final/rollercoaster/before", SceneButton::Final, Before([] { finalScene.rollercoaster = true; })},
        {"Final/rollercoaster/precise_timings/before", SceneButton::Final,
         Precisely(Before([] { finalScene.rollercoaster = true; }))},
        {"Final/coasterCam/before", SceneButton::Final,
         Before([] { finalScene.rollercoaster = finalScene.coasterCam = true; })},
        {"Final/fog+toon/before", SceneButton::Final, Before([] { finalScene.fog = finalScene.toon = true; })},
        {"Noise/default/before", SceneButton::Noise, Before(NoSetUp)},
    };
    const char* effects[] = {"None", "Shrink", "Bezier", "Explode", "Tessellation", "Grass"};
    for (int type = 0; type < 6; ++type)
        cases.push_back({std::string("Model/effect/") + effects[type], SceneButton::Model,
                         [type] { meshScene.shaderType = type; }});
    // The largest grid: 1 295 copies drawn with the selected object's effect, camera at the grid preset.
    for (int type : {0, 5})
        cases.push_back({std::string("Model/grid36/") + effects[type], SceneButton::Model, [type] {
                             meshScene.shaderType = type;
                             meshScene.gridMode = true;
                             meshScene.gridSize = MAX_GRID_SIZE;
                             meshScene.gridDirty = true;
                             meshScene.skipGridDraw = false;
                             camera.position = {0, 0, 100};
                         }});
    // Grass on the start cube: blade density at the lowest level and at a high one.
    for (int level : {1, 16})
        cases.push_back({"Model/grass/level" + std::to_string(level), SceneButton::Model, [level] {
                             meshScene.gridMode = false;  // the grid cases before leave it on
                             meshScene.shaderType = static_cast<int32_t>(ShaderType::Grass);
                             meshScene.levelInner = meshScene.levelOuter = level;
                         }});
    for (int type = 0; type < NOISE_TYPE_COUNT; ++type)
        for (bool mapped : {false, true})
            cases.push_back({std::string("Noise/") + NOISE_TYPE_LABELS[type] + (mapped ? "/mapped" : "/flat"),
                             SceneButton::Noise, [type, mapped] {
                                 noiseScene.noiseType = type;
                                 noiseScene.mapping = mapped;
                             }});
    for (int resolution : {4, 6, 7})
        cases.push_back({"Shadow/map/" + std::to_string(64 << resolution), SceneButton::Shadow, [resolution] {
                             shadowScene.shadowResolution = resolution;
                             shadowScene.CreateShadowMap();
                         }});
    return cases;
}
}  // namespace

int main(int argc, char** argv) {
    app = std::make_unique<Application>("Team Vorlo Graphic Project");
    app->InitGui();
    for (const FrameCase& frameCase : Cases())
        benchmark::RegisterBenchmark(("Frame/" + frameCase.name).c_str(),
                                     [frameCase](benchmark::State& state) { RunFrames(state, frameCase); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    app->Shutdown();
    return 0;
}
