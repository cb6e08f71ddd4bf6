// The noise scene's per-frame update: image, view matrix, grid heights and the terrain's turn.
#include "scenes/noise/noise_scene.hpp"

#include <GL/glew.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/camera.hpp"
#include "core/input.hpp"
#include "geometry/mesh_library.hpp"

NoiseScene noiseScene;

void NoiseScene::Start() { camera.speed = NOISE_CAMERA_SPEED; }

void NoiseScene::RestoreStart() {
    const GLuint texture = imageTexture;
    *this = NoiseScene();
    imageTexture = texture;
    ResetObjectRows(NOISE_OBJECT, NOISE_OBJECT + 1);
}

namespace {
constexpr float TERRAIN_TOP = 0.5f;          // grid z of a black pixel; brighter pixels rise toward -z
constexpr float TERRAIN_RELIEF = 0.25f;      // grid z between a black and a white pixel
constexpr int32_t TERRACE_STEPS_PER_UNIT = 10;  // quantisation levels per unit of the "Terrace" setting

const Vec3 X_AXIS{1, 0, 0};

float TerrainHeight(float pixel, bool terraceMode, int32_t terrace) {
    if (!terraceMode) return TERRAIN_TOP - pixel * TERRAIN_RELIEF;
    const float steps = static_cast<float>(terrace * TERRACE_STEPS_PER_UNIT);
    return TERRAIN_TOP - std::round(steps * pixel * TERRAIN_RELIEF) / steps;  // halves round away from zero
}
}  // namespace

void NoiseScene::ApplyRasterState() const {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_CULL_FACE);
}

void NoiseScene::Update() {
    ApplyRasterState();
    UpdateState();
}

void NoiseScene::UpdateState() {
    ComputeImage();
    UpdateViewAndHeights();
    UpdateRotation();
    objects[NOISE_OBJECT].UpdateTransform();
}

void NoiseScene::UpdateViewAndHeights() {
    const Mat4 identity = Mat4::Identity();
    std::vector<Vertex>& vertices = meshes[objects[NOISE_OBJECT].meshIndex].vertices;
    if (!mapping) {
        // Half a turn about x puts image row 0 at the bottom of the square.
        mvp = Multiply(Multiply(camera.mvp, Rotate(identity, PI, X_AXIS)), Scale({magnify, magnify, magnify}));
        for (Vertex& vertex : vertices) vertex.position.z = 0.0f;
        return;
    }
    // A quarter turn about x lays the grid down as ground below the camera, its -z side up.
    mvp = Multiply(camera.mvp, Rotate(identity, HALF_PI, X_AXIS));
    const size_t count = std::min(vertices.size(), image.size());
    for (size_t k = 0; k < count; ++k) vertices[k].position.z = TerrainHeight(image[k], terraceMode, terrace);
}

void NoiseScene::UpdateRotation() {
    Vec3& angles = objects[NOISE_OBJECT].angles;
    if (!mapping) {
        angles = {0, 0, 0};
        return;
    }
    // A drag to the right turns the terrain toward -y; the wheel turns it even over the panels.
    DragToRotate(angles, -1);
}

// ---- what its programs draw ----------------------------------------------------

const char* NoiseScene::ProgramPurpose(ProgramId program) const {
    return program == ProgramId::Noise ? "the noise image, flat or raised into a terraced terrain" : nullptr;
}
