// The "Model" scene driven through a windowless GUI: mouse rotation, fog, effects, grid copies and panels.
//
// Contents: fixture (fresh scene, frames, clicks) -- update rules -- panel handlers
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "core/camera.hpp"
#include "core/input.hpp"
#include "geometry/mesh_library.hpp"
#include "objects/draw_object.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/model/mesh_scene.hpp"
#include "support/expect_math.hpp"
#include "support/headless_gui.hpp"
#include "support/reset_expectations.hpp"

namespace {
// ---- fixture ---------------------------------------------------------------------

// A spot of the 1000 x 800 window clear of every panel at its first-use place; widgets are found by label.
struct Point {
    // GUI coordinates: pixels from the top left corner, y growing downwards.
    float x, y;
};
constexpr Point EMPTY_SPOT{500, 700};
constexpr const char* MODELING = "Procedural Modeling";
constexpr const char* SHADER_WINDOW = "Geometry/Tessellation Shader";
// Indexed by the value of ShaderType. ChooseShaderType uses one number both for the label and for
// the place in the open list, so the order here must match the enum and the combo.
const char* const SHADER_TYPE_NAMES[] = {"None", "Shrink", "Bezier", "Explode", "Tessellation", "Grass"};

// The scene keeps its shader type as a plain integer, so tests convert before they assign or
// compare.
constexpr int32_t Type(ShaderType type) { return static_cast<int32_t>(type); }

// Filled by the draw recorder that SetUp installs. The pointers are not owned and refer to copies
// that a rebuild of the grid may replace, so tests clear the list just before the frame they look
// at.
std::vector<RenderObject*> drawnCopies;

// The scene, camera, light, objects and meshes are globals, so each test starts by resetting them.
// Tests then set fields or click widgets and let frames carry the change through.
class MeshSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetObjects();
        meshScene = MeshScene();
        camera = Camera();
        light = Light();
        ResetMeshes();
        // Drags are measured from this last position, so a value left by an earlier test would
        // turn an object in the first frame.
        lastMouseX = lastMouseY = 0;
        drawnCopies.clear();
        RecordObjectDrawsInto(&drawnCopies);
        ClearGuiFocus();
    }
    // Detaches the list, so draws after this fixture's tests are no longer recorded into it.
    void TearDown() override { RecordObjectDrawsInto(nullptr); }

    // A new GUI context focuses its first window; a click on the empty background clears that, as in the program.
    void ClearGuiFocus() {
        gui.SetMouse(EMPTY_SPOT.x, EMPTY_SPOT.y);
        // Up, down, up with a frame for each state, because the GUI notices a click by comparing
        // the button between frames. These frames leave out the scene, so the click cannot reach
        // it.
        for (bool down : {false, true, false}) {
            gui.SetButton(0, down);
            gui.NewFrame();
            gui.EndFrame();
        }
    }

    // One frame as the loop runs it: update, mouse record, panels.
    void Frame() {
        gui.NewFrame();
        // The update must come before the mouse is recorded: it measures the drag against the
        // previous frame's position, and recording first would make each drag zero. Panels follow,
        // so what a widget changes reaches the update in the next frame.
        meshScene.UpdateState();
        RecordMousePosition();
        meshScene.DrawPanels();
        // Runs after the panels, so a grid mode switched on in this frame is already visible to
        // it; SwitchingGridModeOnSkipsCopiesForOneFrame relies on that.
        meshScene.DrawGridPass();
        gui.EndFrame();
        // A wheel notch counts for one frame; left in place it would keep turning the object.
        gui.Io().MouseWheel = 0;
    }

    // Hover, press and release each get a frame, since the GUI must see the pointer over a widget
    // before the press and most widgets act on the release.
    void Click(Point p) {
        gui.SetMouse(p.x, p.y);
        Frame();
        gui.SetButton(0, true);
        Frame();
        gui.SetButton(0, false);
        Frame();
    }

    // Clicks the widget of `window` labelled `label` (an item of an open combo list takes its index too).
    void ClickWidget(const char* window, const char* label, int item = -1) {
        gui.ClickWidget([this] { Frame(); }, window, label, item);
    }

    void ChooseShaderType(int type) {
        ClickWidget(SHADER_WINDOW, "Shader Type");
        // "##Combo_00" is the name the GUI library gives the popup of an open combo that is not
        // nested in another popup. The item can be clicked because the first click has opened the
        // list.
        ClickWidget("##Combo_00", SHADER_TYPE_NAMES[type], type);
        // A failed ASSERT leaves just this helper, not the calling test.
        ASSERT_EQ(meshScene.shaderType, type);
    }

    // A bare update frame with the mouse at `at` (GUI coordinates) after a frame at `from`.
    void MoveMouse(Point from, Point to, bool buttonDown, float wheel = 0) {
        lastMouseX = from.x;
        // The recorded position counts y from the bottom of the window, GUI coordinates from the
        // top. In a window 800 high, y = 300 is stored as 500.
        lastMouseY = static_cast<float>(windowHeight) - from.y;
        gui.SetMouse(to.x, to.y);
        gui.SetButton(0, buttonDown);
        gui.Io().MouseWheel = wheel;
        gui.NewFrame();
        // Neither panels nor mouse recording run here, so the panels cannot catch the mouse and
        // the start stays exactly where the caller put it.
        meshScene.UpdateState();
        gui.EndFrame();
    }

    // A new GUI context per test. As a member it exists before SetUp runs, which already needs it
    // for ClearGuiFocus.
    HeadlessGui gui;
};

// ---- update rules ------------------------------------------------------------------

TEST_F(MeshSceneTest, MouseDragAndWheelTurnTheSelectedObject) {
    struct Case {
        const char* name;
        Point to;
        bool buttonDown;
        float wheel;
        Vec3 angles;
    };
    const Point from{400, 400};
    // 100 pixels make one radian: moving right adds to the y angle and moving up takes from the x
    // angle. A wheel notch adds 0.2 about z, so two notches back give -0.4. The GUI reports a
    // pointer outside the window as -FLT_MAX, which must not be taken for a huge drag.
    const Case cases[] = {
        {"drag right 100 px", {500, 400}, true, 0, {0, 1, 0}},
        {"drag up 100 px", {400, 300}, true, 0, {-1, 0, 0}},
        {"diagonal drag", {450, 350}, true, 0, {-0.5f, 0.5f, 0}},
        {"move without button", {500, 300}, false, 0, {0, 0, 0}},
        {"one wheel notch", {400, 400}, false, 1, {0, 0, 0.2f}},
        {"wheel back while dragging", {500, 400}, true, -2, {0, 1, -0.4f}},
        {"pointer left the window", {-FLT_MAX, -FLT_MAX}, true, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Turning adds to the angles, so each row starts from zero.
        objects[1].angles = {0, 0, 0};
        MoveMouse(from, c.to, c.buttonDown, c.wheel);
        ExpectVecEq(objects[1].angles, c.angles);
        ExpectVecEq(objects[2].angles, {0, 0, 0});  // only the selected object turns
    }
}

// The mouse moves 100 pixels both ways with the button down and three notches of wheel, input that
// would turn all three angles outside grid mode.
TEST_F(MeshSceneTest, GridModeIgnoresDragAndWheel) {
    meshScene.gridMode = true;
    MoveMouse({400, 400}, {500, 300}, true, 3);
    ExpectVecEq(objects[1].angles, {0, 0, 0});
}

// A window under the mouse keeps the drag for the GUI, the wheel still turns the object; a window that only holds
// the focus from an earlier click leaves a drag over the picture to the object.
TEST_F(MeshSceneTest, AWindowUnderTheMouseBlocksTheDragAFocusedOneElsewhereDoesNot) {
    for (bool focusOnly : {false, true}) {
        SCOPED_TRACE(focusOnly ? "focused window elsewhere" : "hovered window");
        gui.SetButton(0, false);  // each drag is a press of its own
        // The window gets a frame of its own first, because the GUI decides at the start of a
        // frame what the mouse is over, using the windows of the frame before.
        gui.NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(300, 300));
        if (focusOnly) ImGui::SetNextWindowFocus();
        ImGui::Begin(focusOnly ? "focused" : "hovered");
        ImGui::End();
        gui.EndFrame();

        objects[1].angles = {0, 0, 0};
        // The window covers 0 to 300 both ways. A drag from (100, 100) starts inside it, one from
        // (400, 400) over the picture.
        const Point from = focusOnly ? Point{400, 400} : Point{100, 100};
        MoveMouse(from, {from.x + 100, from.y - 100}, true, 1);
        if (focusOnly)
            ExpectVecEq(objects[1].angles, {-1, 1, 0.2f});  // 100 px up and 100 px right, 100 px per radian
        else
            ExpectVecEq(objects[1].angles, {0, 0, 0.2f});
    }
}

TEST_F(MeshSceneTest, FogMaximumNeverEndsBelowTheMinimum) {
    // A maximum below the minimum is raised to it, so 12 and 7 become 12 and 12; equal, ordered
    // and zero pairs stay as they are.
    const std::pair<float, float> cases[] = {{12, 7}, {20, 20}, {3, 7}, {0, 0}};
    for (const auto& [minimum, maximum] : cases) {
        meshScene.fogMin = minimum;
        meshScene.fogMax = maximum;
        MoveMouse({0, 0}, {0, 0}, false);
        EXPECT_FLOAT_EQ(meshScene.fogMin, minimum);
        EXPECT_FLOAT_EQ(meshScene.fogMax, std::max(minimum, maximum));
    }
}

TEST_F(MeshSceneTest, ShaderTypeSetsProgramAndPrimitiveOfAllSevenObjects) {
    struct Row {
        int32_t type;
        ProgramId program;
        int32_t primitive;
    };
    // Grass last: leaving it restores the colours only through the combo.
    const Row rows[] = {{Type(ShaderType::Shrink), ProgramId::Shrink, GL_TRIANGLES},
                        {Type(ShaderType::Bezier), ProgramId::Bezier, GL_LINES_ADJACENCY},
                        {Type(ShaderType::Explode), ProgramId::Explode, GL_TRIANGLES},
                        {Type(ShaderType::Tessellation), ProgramId::Reso, GL_PATCHES},
                        {Type(ShaderType::None), ProgramId::Default, GL_TRIANGLES},
                        {Type(ShaderType::Grass), ProgramId::Grass, GL_PATCHES}};
    // Red is set to 0.25 while the other shapes keep their 1.0, which shows in the checks below
    // whether the mesh colour reached the selected shape alone.
    meshScene.meshColor[0] = 0.25f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        meshScene.shaderType = row.type;
        // A motionless update: it carries the type into the objects without turning them.
        MoveMouse({0, 0}, {0, 0}, false);
        for (int i = 0; i < SCENE_OBJECT_COUNT; ++i) {
            EXPECT_EQ(objects[i].programIndex, row.program) << "object " << i;
            EXPECT_EQ(objects[i].primitive, row.primitive) << "object " << i;
        }
        // Grass paints every shape green; otherwise only the selected one takes the mesh colour.
        const bool grass = row.type == Type(ShaderType::Grass);
        EXPECT_FLOAT_EQ(objects[1].color.x, grass ? 0.0f : 0.25f);
        EXPECT_FLOAT_EQ(objects[4].color.y, grass ? 0.4f : 1.0f);
    }
    // The marker keeps its plain program and triangles although the last row left all shapes on
    // grass patches; otherwise it would be drawn as grass too.
    EXPECT_EQ(objects[LIGHT_MARKER_OBJECT].programIndex, ProgramId::Default);
    EXPECT_EQ(objects[LIGHT_MARKER_OBJECT].primitive, GL_TRIANGLES);
}

TEST_F(MeshSceneTest, GrassImageFollowsTheWindOnlyWhenItBlows) {
    meshScene.shaderType = Type(ShaderType::Grass);
    // Each frame counts as half a second, so the wind time can be predicted exactly.
    gui.Io().DeltaTime = 0.5f;
    MoveMouse({0, 0}, {0, 0}, false);
    const std::vector<float> calm = meshScene.grassNoise;
    for (float value : calm) ASSERT_TRUE(value >= 0 && value <= 1);
    // Two distant pixels differ, which rules out a constant image that would pass the comparisons
    // below.
    EXPECT_NE(calm[0], calm[IMAGE_SIZE * 300 + 77]);
    MoveMouse({0, 0}, {0, 0}, false);
    EXPECT_EQ(meshScene.grassNoise[12345], calm[12345]);
    EXPECT_FLOAT_EQ(meshScene.windTime, 0);

    // Half a second of wind moves the pattern 50 columns along each row.
    meshScene.windEffect = true;
    MoveMouse({0, 0}, {0, 0}, false);
    EXPECT_FLOAT_EQ(meshScene.windTime, 0.5f);
    // The second windy frame shows the shift. Two frames of half a second have passed, yet the
    // expected shift is that of one, so the image is made from the wind time before the frame's
    // own step is added.
    MoveMouse({0, 0}, {0, 0}, false);
    for (int column : {0, 100, 400}) EXPECT_NEAR(meshScene.grassNoise[7 * IMAGE_SIZE + column],
                                                 calm[7 * IMAGE_SIZE + column + 50], 1e-5f);
}

TEST_F(MeshSceneTest, GridCopiesFillTheSquareExceptTheSelectedCell) {
    struct Case {
        int32_t size;
        std::vector<float> coordinates;
        Vec3 missing;
    };
    // Cells are 1.5 apart and start at half the size, rounded down, to the left. Size 5 runs from
    // -3 to 3, but size 4 runs from -3 to 1.5 and is off centre. Size 1 has just the selected cell
    // and therefore no copies.
    const Case cases[] = {{5, {-3, -1.5f, 0, 1.5f, 3}, {0, 0, 0}}, {4, {-3, -1.5f, 0, 1.5f}, {0, 0, 0}},
                          {1, {0}, {0, 0, 0}}};
    meshScene.selected = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        meshScene.gridSize = c.size;
        // Changing the size alone is not what the test relies on: the flag requests the rebuild,
        // and the update clears it when done.
        meshScene.gridDirty = true;
        MoveMouse({0, 0}, {0, 0}, false);
        EXPECT_FALSE(meshScene.gridDirty);
        ASSERT_EQ(meshScene.gridObjects.size(), c.size * c.size - 1u);
        size_t k = 0;
        for (float x : c.coordinates)
            for (float y : c.coordinates) {
                // The selected object itself fills the centre cell. The counter k stays put here,
                // so it keeps step with a list that has no gap.
                if (x == c.missing.x && y == c.missing.y) continue;
                const RenderObject& copy = *meshScene.gridObjects[k++];
                ExpectVecEq(copy.position, {x, y, 0});
                EXPECT_FLOAT_EQ(copy.model[3][0], x);  // the transform is ready for drawing
                EXPECT_FLOAT_EQ(copy.model[3][1], y);
                EXPECT_EQ(copy.meshIndex, 2);
                EXPECT_EQ(copy.programIndex, ProgramId::Default);
            }
    }
    meshScene.gridSize = MAX_GRID_SIZE;
    meshScene.gridDirty = true;
    MoveMouse({0, 0}, {0, 0}, false);
    // 36 * 36 - 1: the largest grid, without the selected cell.
    EXPECT_EQ(meshScene.gridObjects.size(), 1295u);
}

// ---- panel handlers ----------------------------------------------------------------

TEST_F(MeshSceneTest, MeshesStepsThroughTheSevenShapesWithTheirSliderValues) {
    const std::array<int32_t, 7> expectedStacks = {32, 16, 16, 16, 0, 1, 1};  // sphere .. icosahedron, plane, cube
    const std::array<int32_t, 7> expectedSlices = {32, 32, 32, 32, 0, 1, 1};
    for (int press = 0; press < 7; ++press) {
        ClickWidget(MODELING, "Meshes");
        // The scene starts on shape 1, so the first press selects 2. The sixth wraps to 0, the
        // plane, and the seventh returns to 1, the cube; both tables above are in this order of
        // presses.
        EXPECT_EQ(meshScene.selected, (2 + press) % 7);
        EXPECT_EQ(meshScene.stacks, expectedStacks[press]);
        EXPECT_EQ(meshScene.slices, expectedSlices[press]);
    }
    EXPECT_EQ(meshScene.selected, 1);
}

TEST_F(MeshSceneTest, SlidersRetessellateTheSelectedShapeAndTorusAnglesAreStored) {
    for (int press = 0; press < 4; ++press) ClickWidget(MODELING, "Meshes");  // to the torus
    ASSERT_EQ(meshScene.selected, 5);
    // Setting the fields does what moving the sliders would; the next frame passes them to the
    // object and rebuilds its mesh.
    meshScene.stacks = 8;
    meshScene.slices = 12;
    meshScene.endAngle = 3;
    Frame();
    EXPECT_EQ(objects[5].stacks, 8);
    EXPECT_EQ(objects[5].slices, 12);
    EXPECT_FLOAT_EQ(objects[5].endAngle, 3);
    // A grid of 8 stacks and 12 slices has one more row and column of vertices than cells: 9 * 13
    // = 117.
    EXPECT_EQ(meshes[5].vertexCount, 9 * 13);
}

// On the torus two angle sliders join the panel: it grows to hold them, so "Meshes" and "Reset" stay in sight.
TEST_F(MeshSceneTest, TheModelingPanelGrowsWithTheTorusSliders) {
    for (int press = 0; press < 4; ++press) ClickWidget(MODELING, "Meshes");
    ASSERT_EQ(meshScene.selected, 5);
    // The window's size follows its contents with a delay, so a few frames pass before it is
    // measured.
    for (int frame = 0; frame < 3; ++frame) Frame();
    const ImGuiWindow* window = ImGui::FindWindowByName(MODELING);
    ASSERT_NE(window, nullptr);
    // Compares the lowest point of the contents with the bottom of the visible area; half a pixel
    // allows for rounding.
    EXPECT_LE(window->DC.CursorMaxPos.y, window->InnerClipRect.Max.y + 0.5f) << "the button row is cut off";
    EXPECT_FALSE(window->ScrollbarY);
    EXPECT_LE(window->Pos.y + window->Size.y, 800.0f);
    // And the button works where it is seen: three more presses go on to the cube.
    for (int press = 0; press < 3; ++press) ClickWidget(MODELING, "Meshes");
    EXPECT_EQ(meshScene.selected, 1);
}

TEST_F(MeshSceneTest, MeshesInGrassModeKeepsTheUserColour) {
    meshScene.meshColor[1] = 0.5f;
    // Selecting a shape takes over its colour as the mesh colour, so shape 2 gets one that can be
    // recognised after the press.
    objects[2].color = {0.1f, 0.2f, 0.3f, 1};
    ClickWidget(MODELING, "Meshes");
    EXPECT_FLOAT_EQ(meshScene.meshColor[2], 0.3f);

    meshScene.meshColor[2] = 0.7f;
    meshScene.shaderType = Type(ShaderType::Grass);
    ClickWidget(MODELING, "Meshes");  // every object is green now
    // Still the 0.2 taken from shape 2. Had the press copied the green of shape 3, this would be
    // 0.4 and the blue set above would be lost.
    EXPECT_FLOAT_EQ(meshScene.meshColor[1], 0.2f);
    EXPECT_FLOAT_EQ(meshScene.meshColor[2], 0.7f);
}

TEST_F(MeshSceneTest, GridModeOnAndOffApplyTheirPresets) {
    objects[1].angles = {1, 2, 3};
    light.markerDistance = 15;
    ClickWidget(MODELING, "Grid Mode");
    ASSERT_TRUE(meshScene.gridMode);
    ExpectVecEq(camera.position, {0, 0, 100});
    EXPECT_FLOAT_EQ(camera.speed, 1.0f);
    ExpectVecEq(objects[1].angles, {0, 0, 0});
    EXPECT_EQ(light.markerDistance, 75);
    EXPECT_FLOAT_EQ(meshScene.fogMin, 0);
    EXPECT_FLOAT_EQ(meshScene.fogMax, 150);

    // The copies are skipped in the switching frame and drawn with the selected object's look afterwards.
    objects[1].toon = true;
    // The frames of the click may already have drawn copies, so the list starts empty for the one
    // frame that is counted.
    drawnCopies.clear();
    Frame();
    // The default grid of 5 x 5 without the selected cell.
    ASSERT_EQ(drawnCopies.size(), 24u);
    EXPECT_TRUE(drawnCopies[0]->toon);
    EXPECT_EQ(drawnCopies[5]->programIndex, objects[1].programIndex);

    // Moves the camera off its preset, so the reset on leaving grid mode is visible.
    camera.position = {4, 4, 4};
    ClickWidget(MODELING, "Grid Mode");
    ASSERT_FALSE(meshScene.gridMode);
    ExpectVecEq(camera.position, {0, 0, 20});
    ExpectVecEq(camera.front, {0, 0, -1});
    EXPECT_FLOAT_EQ(camera.speed, 0.15f);
    EXPECT_FLOAT_EQ(meshScene.fogMin, 5);
    EXPECT_FLOAT_EQ(meshScene.fogMax, 20);
    // Unchecking the box leaves the marker at its grid distance; it is the view reset that brings
    // back 15.
    EXPECT_EQ(light.markerDistance, 75);
}

TEST_F(MeshSceneTest, SwitchingGridModeOnSkipsCopiesForOneFrame) {
    meshScene.gridMode = false;
    // The click is spelled out here instead of using ClickWidget, because the list must be cleared
    // between the press and the release that toggles the box.
    const ImVec2 box = gui.FindWidget([this] { Frame(); }, MODELING, "Grid Mode");
    gui.SetMouse(box.x, box.y);
    Frame();
    gui.SetButton(0, true);
    Frame();
    gui.SetButton(0, false);
    drawnCopies.clear();
    Frame();  // the box toggles in this frame
    ASSERT_TRUE(meshScene.gridMode);
    EXPECT_TRUE(drawnCopies.empty());
    // The flag lasts for one grid pass: the pass that skipped the copies has already cleared it,
    // so the next frame draws them.
    EXPECT_FALSE(meshScene.skipGridDraw);
}

TEST_F(MeshSceneTest, ViewResetLeavesGridModeButKeepsTheCameraSpeed) {
    ClickWidget(MODELING, "Grid Mode");
    // Comes after the click, since switching grid mode on sets the camera and would overwrite the
    // scrambled values.
    const ScrambledCameraAndLight scrambled;
    objects[1].angles = {1, 1, 1};
    meshScene.fogColor[0] = 0.5f;
    meshScene.shaderType = Type(ShaderType::Shrink);
    meshScene.gridSize = 5;
    ClickWidget(MODELING, "Reset");
    EXPECT_FALSE(meshScene.gridMode);
    ExpectCameraReset();
    ExpectLightUntouchedButMarker();
    ExpectVecEq(objects[1].angles, {0, 0, 0});
    EXPECT_FLOAT_EQ(meshScene.fogColor[0], 0);
    EXPECT_FLOAT_EQ(meshScene.fogMin, 5);
    EXPECT_FLOAT_EQ(meshScene.fogMax, 20);
    EXPECT_EQ(light.markerDistance, 15);
    // The shader settings belong to the other panel, so the reset of this one leaves them alone.
    EXPECT_EQ(meshScene.shaderType, Type(ShaderType::Shrink));
}

TEST_F(MeshSceneTest, ShaderResetRestoresSettingsAndTurnsSphereModeOn) {
    // Values away from the defaults, so each check below can fail if the reset skips its field.
    meshScene.shrinkSize = 0.2f;
    meshScene.levelInner = 9;
    meshScene.levelOuter = 7;
    meshScene.explodeAmount = 1.5f;
    meshScene.windEffect = true;
    meshScene.windTime = 4;
    ClickWidget(SHADER_WINDOW, "Reset");
    EXPECT_FLOAT_EQ(meshScene.shrinkSize, 0.95f);
    EXPECT_EQ(meshScene.levelInner, 1);
    EXPECT_EQ(meshScene.levelOuter, 1);
    EXPECT_FLOAT_EQ(meshScene.explodeAmount, 0);
    EXPECT_FALSE(meshScene.windEffect);
    EXPECT_TRUE(meshScene.sphereMode);
    // The reset stops the wind but does not rewind its time.
    EXPECT_FLOAT_EQ(meshScene.windTime, 4);
    EXPECT_EQ(meshScene.shaderType, Type(ShaderType::None));
}

TEST_F(MeshSceneTest, ExplodeKeepsTheMarkerFartherOutUntilLeft) {
    ChooseShaderType(Type(ShaderType::Explode));
    EXPECT_EQ(light.markerDistance, 30);
    // Overwrites the distance by hand to show that the scene sets it again and not just at the
    // moment of choosing.
    light.markerDistance = 15;
    Frame();
    EXPECT_EQ(light.markerDistance, 30);  // every frame while "Explode" is chosen
    ChooseShaderType(Type(ShaderType::Shrink));
    EXPECT_EQ(light.markerDistance, 15);
}

TEST_F(MeshSceneTest, LeavingGrassRestoresTheMeshColourOnAllShapes) {
    meshScene.meshColor[0] = 0.9f;
    ChooseShaderType(Type(ShaderType::Grass));
    // The combo changes the type while the panels are drawn, and the green is painted in an
    // update, so a further frame makes sure one has run.
    Frame();
    EXPECT_FLOAT_EQ(objects[3].color.y, 0.4f);
    EXPECT_FLOAT_EQ(meshScene.meshColor[0], 0.9f);
    ChooseShaderType(Type(ShaderType::Bezier));
    // On leaving grass all shapes, not just the selected one, get the mesh colour, because the
    // green has replaced whatever colours they had.
    for (int i = 0; i < SCENE_OBJECT_COUNT; ++i) {
        EXPECT_FLOAT_EQ(objects[i].color.x, 0.9f) << "object " << i;
        EXPECT_FLOAT_EQ(objects[i].color.y, 1.0f) << "object " << i;
    }
}
}  // namespace
