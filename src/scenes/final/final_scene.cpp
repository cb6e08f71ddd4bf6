// The final scene's state: its resources (depth target, shared objects, track), the environment stage of the
// update (noise images, terrain heights, day-night cycle), the order of the whole update and the panel's
// appearance switches.
//
// Contents: resources -- environment -- Update and the appearance switches
#include "scenes/final/final_scene.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <imgui.h>

#include "core/camera.hpp"
#include "geometry/mesh_library.hpp"
#include "noise/grass_image.hpp"
#include "noise/value_noise.hpp"
#include "objects/render_object.hpp"
#include "render/gl_targets.hpp"
#include "render/light.hpp"
#include "scenes/final/terrain_ground.hpp"

FinalScene finalScene;

void FinalScene::Start() {
    camera.position = {0, 0, 0};
    camera.speed = WIDE_CAMERA_SPEED;
    fastFlight = false;
    ApplyLightPreset(FINAL_LIGHT);
    light.directional = true;
    time = 0;  // the day starts again at noon
}

void FinalScene::RestoreStart() {
    ResetSettings();
    coasterCam = false;
    progress = 0;
}

namespace {
// A 32768-texel side would need 4 GiB and exceed every driver's limit, so the side stops at 4096
// (and at the driver's maximum texture size, if lower).
int32_t DepthMapSide() {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return std::min<int32_t>(4096, maxSize);
}
}  // namespace

void FinalScene::CreateResources() {
    depthMapWidth = depthMapHeight = DepthMapSide();
    glDeleteTextures(1, &depthTexture);
    glDeleteFramebuffers(1, &depthFramebuffer);
    depthTexture = depthFramebuffer = 0;

    depthTexture = CreateDepthTexture(depthMapWidth, GL_DEPTH_COMPONENT32, {GL_CLAMP_TO_EDGE, 0.0f, true});

    depthFramebuffer = CreateDepthOnlyFramebuffer(depthTexture);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("framebuffer not complete");

    // The terrain grid is built in the XY plane: lay it down with a quarter turn about X.
    objects[TERRAIN_OBJECT].angles.x = HALF_PI;
    objects[SUN_OBJECT].scale = objects[MOON_OBJECT].scale = {7, 7, 7};
    objects[TERRAIN_OBJECT].primitive = GL_PATCHES;
    objects[TERRAIN_OBJECT].dayCycle = objects[SUN_OBJECT].dayCycle = objects[MOON_OBJECT].dayCycle = true;

    CreateTrack();
}

void FinalScene::ReleaseGpuResources() {
    glDeleteTextures(1, &depthTexture);
    glDeleteFramebuffers(1, &depthFramebuffer);
    depthTexture = depthFramebuffer = 0;
    keptTerrain.Release();
    railBatch.Release();
    terrainHeightsChanged = true;
}

// ---- environment ---------------------------------------------------------------

namespace {
constexpr float TERRAIN_NOISE_STEP = 0.015f;  // noise units per terrain vertex
constexpr float WIND_SPEED = 0.5f;             // noise units per second the grass pattern scrolls
constexpr float SUN_DISTANCE = -FINAL_LIGHT.front.y;                     // radius of the light's circle
constexpr float SUN_CIRCLE_DROP = SUN_DISTANCE - FINAL_LIGHT.position.y;  // its centre lies this far below the origin
}  // namespace

void FillTerrainNoise(std::vector<float>& image) {
    ValueNoise2D noise;
    noise.smoothMethod = SmoothMethod::SmoothStep;
    for (int i = 0; i < IMAGE_SIZE; ++i)
        for (int j = 0; j < IMAGE_SIZE; ++j)
            image[i * IMAGE_SIZE + j] =
                noise.eval(static_cast<float>(j) * TERRAIN_NOISE_STEP, static_cast<float>(i) * TERRAIN_NOISE_STEP);
}

bool WriteTerrainHeights(const std::vector<float>& heights, Mesh& terrain) {
    bool changed = false;
    for (int32_t v = 0; v < terrain.vertexCount; ++v) {
        const float height = heights[v] / TERRAIN_HEIGHT_SCALE;
        changed |= terrain.vertices[v].position.z != height;
        terrain.vertices[v].position.z = height;
    }
    return changed;
}

// The terrain's noise never changes and the grass image changes only with the time: each is filled again only
// when what it is made from changed, the grass image's column and row parts once each (without
// the saving cacheNoiseImages, every image every frame, every pixel on its own).
void FinalScene::RefreshNoiseImages() {
    const float windTime = time * WIND_SPEED;
    if (!savings->cacheNoiseImages || !(grassImageWindTime == windTime)) {
        FillGrassImage(animatedNoise, windTime, savings->cacheNoiseImages);
        grassImageWindTime = windTime;
    }
    if (!savings->cacheNoiseImages || !terrainNoiseFilled) {
        FillTerrainNoise(terrainNoise);
        terrainNoiseFilled = true;
    }
}

void FinalScene::RightButtonReleased() {
    fastFlight = camera.speed == WIDE_CAMERA_SPEED;
    camera.speed = fastFlight ? FAST_FLIGHT_SPEED : WIDE_CAMERA_SPEED;
}

void FinalScene::UpdateEnvironment() {
    camera.Update();
    light.Update();
    light.UpdateMarker(camera.ViewProjection(), false);

    RefreshNoiseImages();
    if (!stopTime) time += ImGui::GetIO().DeltaTime;
    terrainHeightsChanged |= WriteTerrainHeights(terrainNoise, meshes[objects[TERRAIN_OBJECT].meshIndex]);
    for (int32_t i : {TERRAIN_OBJECT, SUN_OBJECT, MOON_OBJECT}) objects[i].UpdateTransform();

    // The sun and moon follow last frame's light; the light moves only below.
    const Vec3 sun = light.position;
    objects[SUN_OBJECT].position = {sun.x / SKY_OBJECT_SHRINK, sun.y / SKY_OBJECT_SHRINK, sun.z / SKY_OBJECT_SHRINK};
    objects[MOON_OBJECT].position = {-sun.x / SKY_OBJECT_SHRINK, -sun.y / SKY_OBJECT_SHRINK, -sun.z / SKY_OBJECT_SHRINK};

    // The light circles (0, -5, 0) in the plane x = 0 and always looks at that centre.
    const float a = static_cast<float>(timeSpeed) * time / DAY_DIVISOR;
    light.position = {0, std::cos(a) * SUN_DISTANCE - SUN_CIRCLE_DROP, std::sin(a) * SUN_DISTANCE};
    light.front = {0, -SUN_CIRCLE_DROP - light.position.y, 0 - light.position.z};
    light.fov = QUARTER_PI;
    light.near = FINAL_LIGHT.near;
    light.far = FINAL_LIGHT.far;
}

// ---- Update and the appearance switches ------------------------------------------

void FinalScene::Update() {
    UpdateEnvironment();
    if (rollercoaster) {
        for (auto& entry : trackPoints) entry.second.marker.UpdateTransform();
        PickTrackPoint();
        AdvanceTrain();
        PlaceCars();
    }
    if (!coasterCam) camera.up = {0, 1, 0};
    ApplyAppearance();
}

// Copies the panel's fog and toon switches to the scene's objects every frame; sun and moon take no fog.
void FinalScene::ApplyAppearance() {
    for (std::vector<RenderObject>* group : {&cars, &pillars})
        for (RenderObject& object : *group) {
            object.dayCycle = true;
            object.fog = fog;
            object.toon = toon;
        }
    for (auto& entry : trackPoints) {
        entry.second.marker.fog = fog;
        entry.second.marker.toon = toon;
    }
    objects[TERRAIN_OBJECT].fog = fog;
    objects[TERRAIN_OBJECT].toon = toon;
    objects[SUN_OBJECT].toon = toon;
    objects[MOON_OBJECT].toon = toon;
}

// ---- what its programs draw ----------------------------------------------------

const char* FinalScene::ProgramPurpose(ProgramId program) const {
    switch (program) {
        case ProgramId::GrassFin: return "the ground, its grass blades and the water, in the shadow map and on screen";
        case ProgramId::Default: return "the sun, the moon, the cars, the pillars and the track points";
        case ProgramId::Track: return "the rails and their ties, built from each piece of the track";
        default: return nullptr;
    }
}
