// The shadow scene's state: its shadow map with the recovery from a refused re-creation, its objects and its
// per-frame update.
//
// Contents: shadow map -- the eight objects -- Update
#include "scenes/shadow/shadow_scene.hpp"

#include <cstdio>
#include <stdexcept>

#include "core/camera.hpp"
#include "render/gl_targets.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"

ShadowScene shadowScene;

void ShadowScene::Start() {
    camera.speed = SHAPE_CAMERA_SPEED;
    ApplyLightPreset(SHADOW_LIGHT);
    light.directional = true;
}

void ShadowScene::RestoreStart() {
    const ShadowMapSettings used = lastWorkingMap;
    ResetSettings();
    if (used.lightingType != lightingType || used.depthComponent != depthComponent ||
        used.shadowResolution != shadowResolution)
        RecreateShadowMap();
}

// ---- shadow map -------------------------------------------------------------

void ShadowScene::CreateShadowMap() {
    const int32_t size = ShadowMapSize(shadowResolution);
    mapWidth = size;
    mapHeight = size;

    glDeleteTextures(1, &depthTexture);
    depthTexture = 0;
    glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;

    // The border depth applies outside [0, 1]; no compare mode, so shaders read the stored depth itself
    // through a plain sampler.
    depthTexture = CreateDepthTexture(size, ShadowMapFormat(depthComponent),
                                      {GL_CLAMP_TO_BORDER, ShadowMapBorderDepth(lightingType), false});

    framebuffer = CreateDepthOnlyFramebuffer(depthTexture);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Whoever handles the error keeps drawing to the window, not into a broken target.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        throw std::runtime_error("framebuffer not complete");
    }

    if (!objectsBuilt) {
        BuildObjects();
        objectsBuilt = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    lastWorkingMap = {lightingType, depthComponent, shadowResolution};
}

void ShadowScene::ReleaseGpuResources() {
    glDeleteTextures(1, &depthTexture);
    glDeleteFramebuffers(1, &framebuffer);
    depthTexture = framebuffer = 0;
}

void ShadowScene::RecreateShadowMap() {
    try {
        CreateShadowMap();
    } catch (const std::runtime_error& error) {
        // A panel choice must not end the program: say why, and go back to what the driver accepted.
        std::printf("%s\n", error.what());
        std::fflush(stdout);
        lightingType = lastWorkingMap.lightingType;
        depthComponent = lastWorkingMap.depthComponent;
        shadowResolution = lastWorkingMap.shadowResolution;
        CreateShadowMap();
    }
}

// ---- the eight objects -------------------------------------------------------

namespace {
struct ObjectRow {
    int32_t meshIndex;
    Vec4 color;
    Vec3 position;
    Vec3 scale;
    Vec3 angles;
};

// Objects 1 to 7: a floor, a wall behind the start position, and five shapes standing on the floor.
const ObjectRow OBJECT_ROWS[SHADOW_OBJECT_COUNT - 1] = {
    {0, {1, 1, 1, 1}, {0, -0.5f, 0}, {20, 20, 20}, {-HALF_PI, 0, 0}},   // floor
    {0, {1, 1, 1, 1}, {0, 4.5f, 10}, {20, 10, 20}, {PI, 0, 0}},         // wall
    {1, {1, 1, 1, 1}, {4, 0, 2}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},        // cube
    {2, {0.5f, 1, 1, 1}, {-4, 0, 2}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},    // sphere
    {6, {1, 0.5f, 1, 1}, {4, 0, -6}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},    // icosahedron
    {5, {1, 1, 0.5f, 1}, {-4, 0, -6}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},   // torus
    {3, {1, 1, 1, 1}, {0, 2, 4}, {2, 5, 2}, {0, 0, 0}},                 // cylinder
};

RenderObject MakeObject(const ObjectRow& row) {
    RenderObject object;
    object.meshIndex = row.meshIndex;
    object.color = row.color;
    object.position = row.position;
    object.scale = row.scale;
    object.angles = row.angles;
    return object;
}
}  // namespace

void ShadowScene::BuildObjects() {
    // The marker is copied as it is now; later edits in the Model scene do not reach this scene.
    RenderObject marker = objects[LIGHT_MARKER_OBJECT];
    marker.scale = {1, 1, 1};
    objectStorage.push_back(std::make_unique<RenderObject>(marker));
    for (const ObjectRow& row : OBJECT_ROWS) objectStorage.push_back(std::make_unique<RenderObject>(MakeObject(row)));

    for (size_t i = objectStorage.size() - SHADOW_OBJECT_COUNT; i < objectStorage.size(); ++i)
        sceneObjects.push_back(objectStorage[i].get());
    for (RenderObject* object : sceneObjects) object->programIndex = ProgramId::Shadow;
}

// ---- Update ------------------------------------------------------------------

void ShadowScene::Update() {
    camera.Update();
    light.Update();
    light.UpdateMarker(camera.ViewProjection(), lightMode);
    for (RenderObject* object : sceneObjects) object->UpdateTransform();
}

// ---- what its programs draw ----------------------------------------------------

const char* ShadowScene::ProgramPurpose(ProgramId program) const {
    switch (program) {
        case ProgramId::Shadow: return "the floor, the wall and the shapes: the light's depth pass, then lit and shadowed";
        case ProgramId::Map: return "the depth map seen from the light, in the corner";
        case ProgramId::Default: return "the light marker";
        default: return nullptr;
    }
}
