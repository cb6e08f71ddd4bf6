// The "Model" scene's four windows: modeling controls, mesh colour, fog colour, shader effects.
//
// Contents: camera presets -- the four windows -- "Procedural Modeling" -- "Mesh Color" / "Fog Color" --
// shader window
#include <imgui.h>

#include "core/camera.hpp"
#include "core/panel.hpp"
#include "core/try_views.hpp"
#include "geometry/mesh_library.hpp"
#include "render/light.hpp"
#include "scenes/model/mesh_scene.hpp"

namespace {
const ImVec2 BUTTON_SIZE(100, 50);
constexpr float LABEL_WIDTH = 92;  // room for the longest label ("Fog Max Dist") beside each widget

constexpr int32_t LAST_BOX_OBJECT = 1;  // plane and cube take fewer subdivisions than the round shapes
constexpr int32_t MARKER_DISTANCE = 15;
constexpr int32_t EXPLODE_MARKER_DISTANCE = 30;  // clear of the exploded pieces
// The marker moves out with the grid: size 5 puts it at 75, size 36 at 540.
constexpr int32_t GRID_MARKER_DISTANCE_PER_CELL = 15;
// Also the top of the fog sliders in grid mode. The camera then stands 100 away, where the single
// shape's fog range, ending at 20, would leave the whole grid in full fog.
constexpr float GRID_FOG_MAX = 150;
// The shapes "Meshes" steps through, by object index.
const char* const SHAPE_NAMES[SCENE_OBJECT_COUNT] = {"Plane", "Cube",  "Sphere",     "Cylinder",
                                                     "Cone",  "Torus", "Icosahedron"};

// First-use places: the modeling windows in the right column, the two colour pickers in the left one below
// "Scene".
const PanelRect MODELING_RECT{"Procedural Modeling", {728, 10}, {262, 486}};  // its height on the torus
const PanelRect MESH_COLOR_RECT{"Mesh Color", {10, 246}, {232, 58}};
// Placed 8 below the mesh colour window: 246 + 58 + 8 = 312. A change to that window's height has
// to be carried over here.
const PanelRect FOG_COLOR_RECT{"Fog Color", {10, 312}, {232, 58}};
// Starts 8 below the modeling window: 10 + 486 + 8 = 504.
const PanelRect SHADER_RECT{"Geometry/Tessellation Shader", {728, 504}, {262, 212}};

// This text restates rules kept in code: the count in SHAPE_NAMES, the raising of Max to Min in
// UpdateState, and what the two Reset buttons touch. Change them together.
const char* const MODEL_HELP =
    "Procedural modeling: each shape is built on the CPU from a few numbers (stacks, slices, angles) and drawn "
    "by the program the Shader Type picks.\n\n"
    "Try first: press \"Meshes\" to step through the seven shapes, then pick a \"Shader Type\" in the "
    "Geometry/Tessellation Shader window and move its sliders (Tessellation: Level Inner and Level Outer).\n\n"
    "Wireframe Mode draws only the triangles' edges. Enable Backcull, checked as it starts, draws every face; "
    "unchecked, the faces turned away from the camera are culled (not drawn). Toon Shading cuts the light into flat bands. Apply Fog fades the shape into the "
    "Fog Color: nothing nearer than Fog Min Dist, fully beyond Fog Max Dist; with Min above Max, Max is "
    "raised to Min, so the fog turns from none to full at Min (a shape nearer than that shows none).\n"
    "Grid Mode draws Grid Size x Grid Size copies of the shape, seen from farther back. Stacks and Slices "
    "re-tessellate the shape; on the torus, Start Angle and End Angle cut it open. light.x/y/z move the "
    "light (its marker is the small cone). Reset restores the view, the turn, the fog range and colour and "
    "leaves Grid Mode; the shader window's Reset restores its own sliders.\n\n"
    "Keys: W/S/A/D move, Q/E up and down, Space toggles mouse look. Drag in the picture with the left button "
    "to turn the shape; the wheel spins it.";

// ---- camera presets -----------------------------------------------------------

// The grid needs the camera farther back, and faster, than the single shape.
void GridOnPreset() {
    // Comes first so that the position and speed set below are the ones that last.
    ResetCamera();
    camera.position = {0, 0, 100};
    camera.speed = WIDE_CAMERA_SPEED;
}

void GridOffPreset() {
    ResetCamera();
    // Set explicitly because ResetCamera leaves the speed alone; without this line the single
    // shape would keep the grid's faster camera.
    camera.speed = SHAPE_CAMERA_SPEED;
}
}  // namespace

// ---- "Try" and window places --------------------------------------------------------

namespace {
const ControlSetting NEXT_SHAPE{"Meshes", "press"};  // from the cube: sphere, cylinder, cone, torus
}  // namespace

// Each view shows one technique on the shape that shows it best, turned and lit where it reads at first sight;
// poses picked from screenshots at the window's size with the panels where they start.
TryList& ModelTryList() {
    // Built on the first call and shared by Views and the modeling window, so both work on the
    // same list. Settings name controls by their labels, so renaming a widget means renaming it
    // here. The order within a view matters: Grid Size exists only once Grid Mode is on, switching
    // that on overwrites the fog range, "Meshes" overwrites Stacks and Slices, and End Angle
    // appears only on the torus.
    static TryList list{
        {
            {"Grass in the wind",
             "Blades grow from every triangle and sway in the wind.",
             {"Shader Type", "None"},
             {{"Shader Type", "Grass"}, {"Wind Effect", "on"}},
             "Vorlo_Geometry_Grass.geo",
             ViewPose{{0, 0, 27}, 270, 0},
             std::nullopt,
             Vec3{0.6f, 0.7f, 0}},
            {"Tessellated sphere",
             "The GPU splits each face and pushes it out to a sphere.",
             {"Shader Type", "None"},
             {{"Shader Type", "Tessellation"}, {"Level Inner", "4"}, {"Level Outer", "3"}, {"Sphere Mode", "on"}},
             "Vorlo_Tess_Evaluation_Reso.tese"},
            {"Exploding sphere",
             "Each triangle of the sphere flies out along its normal.",
             {"amount", "0"},
             {NEXT_SHAPE, {"Shader Type", "Explode"}, {"amount", "1.5"}},
             "Vorlo_Geometry_Explode.geo",
             ViewPose{{0, 0, 27}, 270, 0},
             std::nullopt,
             Vec3{0.5f, 0, 0}},
            {"Bezier shading",
             "Every edge becomes a Bezier curve bent by its neighbours.",
             {"Shader Type", "None"},
             {NEXT_SHAPE, {"Shader Type", "Bezier"}},
             "Vorlo_Geometry_Bezier.geo"},
            {"Fog over a grid of copies",
             "Far from the eye, the copies take on the fog colour.",
             {"Apply Fog", "off"},
             {{"Apply Fog", "on"},
              {"Grid Mode", "on"},
              {"Grid Size", "7"},
              {"Fog Min Dist", "50"},
              {"Fog Max Dist", "150"},
              {"Fog Color/Color", "0.2,0.3,0.6"}},
             "Vorlo_Fragment.frag",
             ViewPose{{75, -75, 60}, 222, 36}},
            {"Shrunken triangles",
             "Each triangle shrinks about its centre: the mesh shows.",
             {"Size", "1"},
             {NEXT_SHAPE, {"Shader Type", "Shrink"}, {"Size", "0.6"}},
             "Vorlo_Geometry_Shrink.geo"},
            {"Wireframe of stacks and slices",
             "Only the edges: stacks and slices cut the sphere.",
             {"Wireframe Mode", "off"},
             {{"Wireframe Mode", "on"}, NEXT_SHAPE, {"Stacks", "12"}, {"Slices", "24"}},
             nullptr},
            {"Back faces culled",
             "Culling on: the tube's open ends show no inside wall.",
             {"Enable Backcull", "on"},
             {{"Enable Backcull", "off"}, NEXT_SHAPE, NEXT_SHAPE, NEXT_SHAPE, NEXT_SHAPE, {"End Angle", "3.14159"}},
             nullptr,
             std::nullopt,
             std::nullopt,
             Vec3{0.7f, 1.57f, 0}},
            {"Toon bands",
             "Light in a few flat bands instead of a smooth fall-off.",
             {"Toon Shading", "off"},
             {NEXT_SHAPE, {"Toon Shading", "on"}},
             "Vorlo_Fragment.frag"},
            {"Torus cut open",
             "End Angle stops the torus's sweep short: a ring with a gap.",
             {"End Angle", "6.28318"},
             {NEXT_SHAPE, NEXT_SHAPE, NEXT_SHAPE, NEXT_SHAPE, {"End Angle", "5"}},
             nullptr,
             std::nullopt,
             std::nullopt,
             Vec3{-1.0f, 0, 0}},
        },
    };
    return list;
}

TryList* MeshScene::Views() { return &ModelTryList(); }
// Only the angles change here; DrawObjectPass calls UpdateTransform on the selected object before
// drawing it, which brings the turn into the picture.
void MeshScene::TurnShownObject(Vec3 angles) { Selected().angles = angles; }

std::vector<PanelRect> MeshScene::PanelRects() const {
    return {MODELING_RECT, MESH_COLOR_RECT, FOG_COLOR_RECT, SHADER_RECT};
}

// ---- the four windows ------------------------------------------------------------

void MeshScene::DrawPanels() {
    // The order carries data within a frame. "Meshes" may load another shape's colour, which the
    // colour window then shows, and a colour picked there is already in meshColor when the shader
    // window copies it to the shapes. The shader window also has the last word on the marker
    // distance.
    ModelingWindow();
    MeshColorWindow();
    FogColorWindow();
    ShaderWindow();
}

// ---- "Procedural Modeling" -----------------------------------------------------------

void MeshScene::ModelingWindow() {
    BeginPanel(MODELING_RECT);
    // A negative width makes each widget stop that many pixels short of the window's right edge,
    // which leaves the space for its label. It needs the matching PopItemWidth before End.
    ImGui::PushItemWidth(-LABEL_WIDTH);
    DrawTryList(ModelTryList());
    PanelCheckbox("Wireframe Mode", &wireframe);
    PanelCheckbox("Enable Backcull", &backCull);
    // Toon and fog belong to the selected object, so after "Meshes" these two boxes show the next
    // shape's own flags. The marker and the grid copies take theirs from the selected shape when
    // drawn.
    PanelCheckbox("Toon Shading", &Selected().toon);
    PanelCheckbox("Apply Fog", &Selected().fog);
    // True only in the frame the box changes, with gridMode already holding the new value. The
    // presets below therefore run once per switch, and later camera moves or fog changes are not
    // overwritten.
    if (PanelCheckbox("Grid Mode", &gridMode)) {
        if (gridMode) {
            GridOnPreset();
            // The copies stand unturned, so the shape in the middle must be unturned too;
            // UpdateState ignores drags until grid mode ends.
            Selected().angles = {0, 0, 0};
            light.markerDistance = gridSize * GRID_MARKER_DISTANCE_PER_CELL;
            fogMin = 0;
            fogMax = GRID_FOG_MAX;
            // DrawGridPass runs later in this same frame, before any update has seen the switch.
            // It skips the copies once, clears the flag, and draws them from the next frame on.
            skipGridDraw = true;
        } else {
            GridOffPreset();
            // Brings both values back inside the 0 to 20 sliders of the single shape; grid mode
            // allows up to 150.
            fogMin = START_FOG_MIN;
            fogMax = START_FOG_MAX;
        }
    }
    // Reads the value after the checkbox, so the controls change in the same frame. In grid mode
    // TessellationControls is not called, so the mesh is not regenerated from here.
    if (gridMode)
        GridControls();
    else
        TessellationControls();

    ClampedSliderFloat("light.x", &light.position.x, -1, 1);
    ClampedSliderFloat("light.y", &light.position.y, -1, 1);
    ClampedSliderFloat("light.z", &light.position.z, -1, 1);
    // The button row is full (two buttons and the help marker): the shape's name goes on the line above.
    ImGui::Text("Shape: %s (%d of %d)", SHAPE_NAMES[selected], selected + 1, SCENE_OBJECT_COUNT);
    if (PanelButton("Meshes", BUTTON_SIZE)) NextMesh();
    // Offset 0 continues right after the last item, and a negative spacing stands for the style's
    // default gap.
    ImGui::SameLine(0, -1);
    if (PanelButton("Reset", BUTTON_SIZE)) ResetSettings();
    HelpMarker(MODEL_HELP);
    ImGui::PopItemWidth();
    ImGui::End();
}

// The selected shape follows its sliders every frame (one frame later on screen).
void MeshScene::TessellationControls() {
    // Plane and cube, at indices 0 and 1, may go down to a single stack or slice and up to 32; the
    // other shapes run from 4 to 64.
    const bool box = selected <= LAST_BOX_OBJECT;
    const int32_t minimum = box ? 1 : 4;
    const int32_t maximum = box ? 32 : 64;
    ClampedSliderInt("Stacks", &stacks, minimum, maximum);
    ClampedSliderInt("Slices", &slices, minimum, maximum);
    if (selected == TORUS_OBJECT) {
        // Each slider's limit follows the other's value, so the sweep stays at least a sixteenth
        // of pi wide and never runs backwards. With the end at a full turn, the start can reach
        // 31/16 pi, about 6.09. The end is then limited by the start as just edited, not by last
        // frame's value.
        ClampedSliderFloat("Start Angle", &startAngle, 0, endAngle - SIXTEENTH_PI);
        ClampedSliderFloat("End Angle", &endAngle, startAngle + SIXTEENTH_PI, TWO_PI);
    }
    ClampedSliderFloat("Fog Min Dist", &fogMin, 0, 20);
    ClampedSliderFloat("Fog Max Dist", &fogMax, 0, 20);
    // Called whether or not a slider moved, so values that come from elsewhere, such as those
    // NextMesh loads, reach the mesh without a flag of their own.
    RegenerateMesh(selected, stacks, slices, startAngle, endAngle);
}

void MeshScene::GridControls() {
    // The slider only raises the flag; the next UpdateState does the rebuild, and this frame still
    // draws the old copies. The count grows with the square: size 7 means 48 copies, the maximum
    // of 36 means 1295, each with its own DrawObject call.
    if (ClampedSliderInt("Grid Size", &gridSize, 1, MAX_GRID_SIZE)) {
        gridDirty = true;
        light.markerDistance = gridSize * GRID_MARKER_DISTANCE_PER_CELL;
    }
    ClampedSliderFloat("Fog Min Dist", &fogMin, 0, GRID_FOG_MAX);
    ClampedSliderFloat("Fog Max Dist", &fogMax, 0, GRID_FOG_MAX);
}

void MeshScene::NextMesh() {
    // Wraps from the last shape to the first: (6 + 1) % 7 = 0, the plane. The reference below must
    // be taken after this, or the loads would read the shape being left.
    selected = (selected + 1) % SCENE_OBJECT_COUNT;
    RenderObject& object = Selected();
    // In grass mode every object is green; the user's colour stays what it was.
    if (CurrentShaderType() != ShaderType::Grass) {
        // UpdateState writes meshColor into the selected shape every frame, so without this load
        // the new shape would be painted in the previous one's colour.
        meshColor[0] = object.color.x;
        meshColor[1] = object.color.y;
        meshColor[2] = object.color.z;
    }
    if (gridMode) object.angles = {0, 0, 0};
    // The sliders must take over the new shape's own numbers, because TessellationControls
    // regenerates the selected mesh from them in the next frame; otherwise a cube's single stack
    // would be pushed onto the sphere.
    stacks = object.stacks;
    slices = object.slices;
    startAngle = object.startAngle;
    endAngle = object.endAngle;
    // Each copy holds the mesh index it was built with, so a change of shape calls for new copies.
    gridDirty = true;
}

// Leaves grid mode without its preset, so the camera keeps its speed.
void MeshScene::ResetSettings() {
    // Restores the view, fog range and colour, and the turn of the selected shape only. Stacks,
    // slices, wireframe, toon and the chosen effect stay as they are.
    fogMin = START_FOG_MIN;
    fogMax = START_FOG_MAX;
    ResetCamera();
    Selected().angles = {0, 0, 0};
    fogColor[0] = fogColor[1] = fogColor[2] = 0;
    // Written directly, so the checkbox branch that handles leaving the grid does not run; that is
    // why the fog range and camera are reset here as well.
    gridMode = false;
    // While Explode is chosen, the shader window moves the marker back out to 30 later in the same
    // frame.
    light.markerDistance = MARKER_DISTANCE;
    gridDirty = true;
}

// ---- "Mesh Color" / "Fog Color" --------------------------------------------------------

void MeshScene::MeshColorWindow() {
    BeginPanel(MESH_COLOR_RECT);
    if (PanelColorEdit3("Color", meshColor)) gridDirty = true;
    ImGui::End();
}

void MeshScene::FogColorWindow() {
    BeginPanel(FOG_COLOR_RECT);
    // Both colour windows label their picker "Color". ImGui derives ids from the window too, so
    // they stay separate, and the "Try" list tells this one apart as "Fog Color/Color".
    PanelColorEdit3("Color", fogColor);
    ImGui::End();
}

// ---- "Geometry/Tessellation Shader" ------------------------------------------------------

void MeshScene::ShaderWindow() {
    // In the order of ShaderType's values, since the combo stores the item's index in shaderType;
    // EFFECTS in mesh_scene.cpp follows the same order.
    static const char* const SHADER_TYPE_NAMES[SHADER_TYPE_COUNT] = {"None",    "Shrink",       "Bezier",
                                                                     "Explode", "Tessellation", "Grass"};
    BeginPanel(SHADER_RECT);
    ImGui::PushItemWidth(-LABEL_WIDTH);
    if (ItemCombo("Shader Type", &shaderType, SHADER_TYPE_NAMES)) ShaderTypeChanged();
    // None and Bezier have no settings and fall to the default. Values are shared between effects:
    // Shrink and Tessellation both edit shrinkSize, Tessellation and Grass both edit the two
    // levels, so a change made under one shows under the other.
    switch (CurrentShaderType()) {
        case ShaderType::Shrink:
            ClampedSliderFloat("Size", &shrinkSize, 0, 1);
            break;
        case ShaderType::Explode:
            ClampedSliderFloat("amount", &explodeAmount, 0, 2);
            // Written every frame while Explode is chosen, so it overrides a distance set earlier
            // in the frame by the grid controls or by Reset.
            light.markerDistance = EXPLODE_MARKER_DISTANCE;
            break;
        case ShaderType::Tessellation:
            ClampedSliderInt("Level Inner", &levelInner, 1, 32);
            ClampedSliderInt("Level Outer", &levelOuter, 1, 32);
            ClampedSliderFloat("Size", &shrinkSize, 0, 1);
            PanelCheckbox("Sphere Mode", &sphereMode);
            break;
        case ShaderType::Grass:
            ClampedSliderInt("Level Inner", &levelInner, 1, 32);
            ClampedSliderInt("Level Outer", &levelOuter, 1, 32);
            PanelCheckbox("Wind Effect", &windEffect);
            break;
        default:
            break;
    }
    if (PanelButton("Reset", BUTTON_SIZE)) ResetShaderSettings();
    ImGui::PopItemWidth();
    ImGui::End();
}

// Programs and primitives follow in the next update; the colour is restored here when leaving grass.
void MeshScene::ShaderTypeChanged() {
    if (CurrentShaderType() != ShaderType::Explode) light.markerDistance = MARKER_DISTANCE;
    // Nothing to restore on entering Grass: the next ApplyEffect paints the shapes green, and
    // meshColor keeps the user's colour for the way back.
    if (CurrentShaderType() == ShaderType::Grass) return;
    // Grass painted all the shapes, so all of them need a colour again, not just the selected one.
    // The loop runs on each change to another type, which gives every shape the picker's current
    // colour.
    for (int32_t i = 0; i < SCENE_OBJECT_COUNT; ++i) {
        objects[i].color.x = meshColor[0];
        objects[i].color.y = meshColor[1];
        objects[i].color.z = meshColor[2];
    }
}

void MeshScene::ResetShaderSettings() {
    // The effect itself stays chosen. As effects share these values, a reset under Grass also
    // resets the levels Tessellation will use.
    shrinkSize = START_SHRINK_SIZE;
    levelOuter = START_TESS_LEVEL;
    explodeAmount = 0;
    levelInner = START_TESS_LEVEL;
    sphereMode = true;
    // windTime is left alone, so the blades stop in their current pose instead of jumping to the
    // one at time zero.
    windEffect = false;
}
