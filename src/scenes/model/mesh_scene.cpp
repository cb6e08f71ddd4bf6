// The "Model" scene's state and per-frame update: raster state, mouse rotation, effects, grass image, grid.
//
// Contents: effect table -- grid copies -- raster state and Update
#include "scenes/model/mesh_scene.hpp"

#include <GL/glew.h>
#include <imgui.h>

#include "core/camera.hpp"
#include "core/input.hpp"
#include "noise/grass_image.hpp"
#include "render/shader_program_table.hpp"

// The one instance behind the extern in the header. The shapes it shows are not members: they live
// in the objects table, which Selected() indexes, so resetting this instance alone leaves them as
// they were.
MeshScene meshScene;

void MeshScene::Start() {
    camera.speed = SHAPE_CAMERA_SPEED;
    ApplyLightPreset(MODEL_LIGHT);
    light.directional = false;
}

// Assigning a fresh MeshScene brings back each member's initializer, so a new setting needs only
// its default in the header. It also empties gridObjects and raises gridDirty, so the next
// UpdateState rebuilds the copies. The object rows lie outside the instance and need their own
// reset.
void MeshScene::RestoreStart() {
    *this = MeshScene();
    ResetObjectRows(0, LIGHT_MARKER_OBJECT + 1);
}

namespace {
constexpr float GRID_SPACING = 3.0f * 0.5f;
const Vec4 GRASS_COLOR{0, 0.4f, 0, 1};

// ---- effect table ----------------------------------------------------------------

struct Effect {
    ProgramId program;
    // Must suit the program's stages: OpenGL accepts only GL_PATCHES while a tessellation stage is
    // active, and a geometry shader's input type must match the primitive it is fed.
    int32_t primitive;
};

// Indexed by ShaderType.
const Effect EFFECTS[SHADER_TYPE_COUNT] = {
    {ProgramId::Default, GL_TRIANGLES}, {ProgramId::Shrink, GL_TRIANGLES}, {ProgramId::Bezier, GL_LINES_ADJACENCY},
    {ProgramId::Explode, GL_TRIANGLES}, {ProgramId::Reso, GL_PATCHES},    {ProgramId::Grass, GL_PATCHES},
};

// Sets all the shapes, not just the selected one, so stepping to another shape keeps the effect.
// An index outside the table changes nothing.
void ApplyEffect(int32_t shaderType) {
    if (shaderType < 0 || shaderType >= SHADER_TYPE_COUNT) return;
    for (int32_t i = 0; i < SCENE_OBJECT_COUNT; ++i) {
        objects[i].programIndex = EFFECTS[shaderType].program;
        objects[i].primitive = EFFECTS[shaderType].primitive;
        if (static_cast<ShaderType>(shaderType) == ShaderType::Grass) objects[i].color = GRASS_COLOR;
    }
}

// ---- grid copies -------------------------------------------------------------------

std::unique_ptr<RenderObject> MakeGridCopy(int32_t meshIndex, Vec3 position) {
    auto copy = std::make_unique<RenderObject>();
    copy->meshIndex = meshIndex;
    copy->programIndex = ProgramId::Default;
    copy->color = {1, 1, 1, 1};
    copy->position = position;
    // The transform is computed once here. DrawGridPass refreshes a copy's look but not its
    // transform, so moving a copy means rebuilding the grid.
    copy->UpdateTransform();
    return copy;
}

// An n x n square of copies in the XY plane; the selected object itself fills cell (n/2, n/2).
void RebuildGrid(std::vector<std::unique_ptr<RenderObject>>& copies, int32_t gridSize, int32_t meshIndex) {
    copies.clear();
    // Integer division: size 5 gives half 2 and offsets -3 to 3, centred on the selected object;
    // size 4 also gives 2, so offsets run from -3 to 1.5. Size 1 yields no copies.
    const int32_t half = gridSize / 2;
    for (int32_t i = 0; i < gridSize; ++i)
        for (int32_t j = 0; j < gridSize; ++j) {
            if (i == half && j == half) continue;
            const Vec3 position{static_cast<float>(i - half) * GRID_SPACING,
                                static_cast<float>(j - half) * GRID_SPACING, 0};
            copies.push_back(MakeGridCopy(meshIndex, position));
        }
}
}  // namespace

// ---- raster state and Update -------------------------------------------------------

void MeshScene::ApplyRasterState() const {
    // OpenGL keeps this state between frames, so both settings are written each time, in either
    // position of their checkbox.
    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    // "Enable Backcull" checked means every face is drawn; unchecked culls back faces.
    if (backCull)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void MeshScene::Update() {
    ApplyRasterState();
    UpdateState();
}

void MeshScene::UpdateState() {
    RenderObject& object = Selected();
    // Copies get no angles, so in grid mode a drag would turn the middle shape alone.
    if (!gridMode) DragToRotate(object.angles, +1);  // a drag to the right turns the object toward +y
    object.color.x = meshColor[0];
    object.color.y = meshColor[1];
    object.color.z = meshColor[2];
    if (fogMin >= fogMax) fogMax = fogMin;

    // Has to follow the colour writes above: for Grass it replaces the selected shape's colour
    // with green, while meshColor keeps the user's choice.
    ApplyEffect(shaderType);
    if (CurrentShaderType() == ShaderType::Grass) {
        FillGrassImage(grassNoise, windTime);
        // With the wind off the time stands still rather than returning to zero, so the sway
        // resumes where it stopped.
        if (windEffect) windTime += ImGui::GetIO().DeltaTime;
    }

    // Runs outside grid mode too, so the flag is spent on the first update even if no copy is ever
    // drawn.
    if (gridDirty) {
        RebuildGrid(gridObjects, gridSize, object.meshIndex);
        gridDirty = false;
    }
}

// ---- what its programs draw ----------------------------------------------------

const char* MeshScene::ProgramPurpose(ProgramId program) const {
    switch (program) {
        case ProgramId::Default: return "the shape (or its grid of copies) and the light marker, lit, with toon bands and fog";
        case ProgramId::Shrink: return "the shape with each triangle shrunk toward its centre (\"Shrink\")";
        case ProgramId::Bezier: return "the shape's edges bent into Bezier curves (\"Bezier\")";
        case ProgramId::Explode: return "the shape blown apart along its face normals (\"Explode\")";
        case ProgramId::Reso: return "the shape tessellated, and rounded into a sphere with \"Sphere\" (\"Tessellation\")";
        case ProgramId::Grass: return "the shape covered in grass blades that sway in the noise (\"Grass\")";
        default: return nullptr;
    }
}
