// The noise scene on the CPU: the seven patterns, the grid heights, the terrain's turn and the panel.
//
// Contents: patterns -- views and heights -- turning the terrain -- panel, reset and animation
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "core/camera.hpp"
#include "core/input.hpp"
#include "geometry/mesh_library.hpp"
#include "noise/value_noise.hpp"
#include "objects/render_object.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "support/headless_gui.hpp"
#include "support/reset_expectations.hpp"

namespace {
// Sets fields of a NoiseScene, lets it compute its picture and compares the pixels with values
// worked out separately from ValueNoise2D or the standard random engine. The frame tests go one
// step further: they feed mouse input to a GUI frame, run UpdateState inside it and read back the
// heights in meshes[8], the view matrix and the object's angles. Camera, objects, meshes and last
// mouse position are globals shared with the scene, so the fixture puts them in a known state
// before a test and resets the meshes after it. The panel tests build on that fixture and work the
// widgets by their labels.
constexpr int N = IMAGE_SIZE;

// The picture is stored row by row, so row 100, column 37 is element 100 * N + 37. The row comes
// first here, while the noise functions take x, the column, first. The indices are not checked.
float Pixel(const NoiseScene& scene, int row, int column) { return scene.image[row * N + column]; }

// Copies the pixels, so a later ComputeImage on the same scene cannot change the values already
// kept for comparison.
std::vector<float> Snapshot(const NoiseScene& scene) {
    return std::vector<float>(scene.image.data(), scene.image.data() + IMAGE_PIXELS);
}

// Hands back the scene it was given, not a copy, so a call can be chained to ComputeImage or to an
// assignment. The field is a plain int32_t, hence the cast.
NoiseScene& WithType(NoiseScene& scene, NoiseType type) {
    scene.noiseType = static_cast<int32_t>(type);
    return scene;
}

// The layered sum written out directly: each further layer samples frequencyMult times farther out.
float ReferenceLayeredSum(const NoiseScene& s, int row, int column, bool folded) {
    // Built in a lambda so that the smoothing can be set and the object still be const. Only the
    // smoothing is copied from the scene: the comparison relies on a default-built ValueNoise2D
    // having the lattice values the scene uses.
    const ValueNoise2D noise = [&] {
        ValueNoise2D n;
        n.smoothMethod = s.smoothMethod;
        return n;
    }();
    // The offset is added to x alone, before the loop, so the later layers multiply it along with
    // the position. With frequency 0.02 and offset 0, column 37 starts at x = 0.74 and the second
    // layer at multiplier 1.8 samples x = 1.332.
    float x = column * s.frequency + s.offset, y = row * s.frequency, amplitude = 1, sum = 0;
    for (int layer = 0; layer < s.numLayers; ++layer) {
        const float v = noise.eval(x, y);
        // Folding maps 0.5 to 0 and both 0 and 1 to 1; a value of 0.25 becomes 0.5. That gives
        // creases where the plain noise crosses its middle.
        sum += (folded ? std::fabs(2 * v - 1) : v) * amplitude;
        x *= s.frequencyMult;
        y *= s.frequencyMult;
        amplitude *= s.amplitudeMult;
    }
    // The sum is not normalised. Callers either divide two sums by each other or, for marble, need
    // the raw value.
    return sum;
}

// ---- patterns ----------------------------------------------------------------

TEST(NoisePatterns, WhiteIsTheSeededDrawsWhateverTheSettings) {
    NoiseScene scene;
    WithType(scene, NoiseType::White).ComputeImage();
    const std::vector<float> first = Snapshot(scene);

    // The C++ standard fixes the sequence mt19937 gives for a seed, so the expected values are the
    // same on every platform. The seed has to equal the scene's.
    std::mt19937 engine(2016);
    // Multiplying by 2 to the power -32 brings a 32-bit draw to the unit range: 2147483648 becomes
    // 0.5. The very largest draws round up to 2 to the power 32 as floats and so give exactly 1.
    // The draws fill the picture in memory order, one per pixel.
    for (int k = 0; k < 1000; ++k) ASSERT_EQ(first[k], std::ldexp(static_cast<float>(engine()), -32)) << k;

    scene.frequency = 0.2f;
    scene.smoothMethod = SmoothMethod::Quintic;
    scene.offset = 12.5f;
    scene.anim = true;
    scene.numLayers = 8;
    // The second run must start from the seed again. An engine that carried on from the first run
    // would give other pixels, even with no setting changed.
    scene.ComputeImage();
    EXPECT_EQ(Snapshot(scene), first);
}

TEST(NoisePatterns, LayeredPatternsFollowTheLayeredSumAndPeakAtExactlyOne) {
    struct Case {
        NoiseType type;
        int32_t layers;
        float frequencyMult, amplitudeMult, offset;
        SmoothMethod smooth;
    };
    // The last row has a single layer, so its frequencyMult of 0 has no effect: the multipliers
    // are applied only after a layer has been added.
    const Case cases[] = {
        {NoiseType::Fractal, 5, 1.8f, 0.35f, 0.0f, SmoothMethod::Linear},
        {NoiseType::Fractal, 8, 3.0f, 0.9f, 2.75f, SmoothMethod::Quintic},
        {NoiseType::Turbulence, 5, 1.8f, 0.35f, 0.0f, SmoothMethod::SmoothStep},
        {NoiseType::Turbulence, 1, 0.0f, 1.0f, 7.5f, SmoothMethod::Cosine},
    };
    for (const Case& c : cases) {
        NoiseScene scene;
        WithType(scene, c.type);
        scene.numLayers = c.layers;
        scene.frequencyMult = c.frequencyMult;
        scene.amplitudeMult = c.amplitudeMult;
        scene.offset = c.offset;
        scene.smoothMethod = c.smooth;
        scene.ComputeImage();
        const std::vector<float> image = Snapshot(scene);
        // Compared without a tolerance, since a maximum divided by itself is exactly 1 in floating
        // point.
        EXPECT_EQ(*std::max_element(image.begin(), image.end()), 1.0f) << static_cast<int>(c.type);
        EXPECT_GE(*std::min_element(image.begin(), image.end()), 0.0f);

        // Relative brightness matches the direct sum (the maximum cancels out of the ratio).
        const bool folded = c.type == NoiseType::Turbulence;
        // This pixel is the divisor on both sides of the comparison, so its sum must not be 0.
        const float reference = ReferenceLayeredSum(scene, 100, 37, folded);
        // The first entry spells out std::pair so that the element type of the braced list can be
        // deduced; the bare pairs convert to it.
        for (const auto& [row, column] : {std::pair{0, 0}, {511, 511}, {300, 200}, {17, 480}}) {
            const float expected = ReferenceLayeredSum(scene, row, column, folded) / reference;
            EXPECT_NEAR(Pixel(scene, row, column) / Pixel(scene, 100, 37), expected, 1e-5)
                << static_cast<int>(c.type) << " at " << row << "," << column;
        }
    }
}

TEST(NoisePatterns, LayeredPatternWithNothingAddedStaysBlack) {
    NoiseScene scene;
    WithType(scene, NoiseType::Fractal).numLayers = 0;  // only reachable by writing the field directly
    scene.ComputeImage();
    const std::vector<float> image = Snapshot(scene);
    // With no layers the maximum is 0 as well. Dividing by it would fill the picture with NaN,
    // which is not equal to 0 and would fail here.
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](float v) { return v == 0.0f; }));
}

TEST(NoisePatterns, MarbleStripesRepeatEvery200ColumnsWhereTheNoiseIsEven) {
    NoiseScene scene;
    WithType(scene, NoiseType::Marble);
    // Every layer samples the same lattice point: the noise term is one constant for the whole image.
    scene.frequency = 0.0f;
    scene.frequencyMult = 0.0f;
    scene.ComputeImage();
    for (int row : {0, 255, 511})
        for (int column = 0; column + 200 < N; column += 7) {
            // The two columns reach the sine through different arguments, one full turn apart, so
            // rounding differs and a tolerance is needed.
            EXPECT_NEAR(Pixel(scene, row, column), Pixel(scene, row, column + 200), 2e-4) << column;
            // With frequency 0 the row has no influence either, so each row must repeat row 0.
            EXPECT_FLOAT_EQ(Pixel(scene, row, column), Pixel(scene, 0, column));
        }
    // Half a period apart the stripe is mirrored about mid-grey.
    EXPECT_NEAR(Pixel(scene, 0, 10) + Pixel(scene, 0, 110), 1.0f, 2e-4);

    // With noise the stripe is shifted by 100 columns per unit of the layered sum.
    NoiseScene noisy;
    WithType(noisy, NoiseType::Marble).ComputeImage();
    for (const auto& [row, column] : {std::pair{0, 0}, {128, 300}, {511, 17}}) {
        const float s = ReferenceLayeredSum(noisy, row, column, false);
        // A sum of 1.5 at column 0 gives 150 of the 200 columns, three quarters of a turn: the
        // sine is -1 and the pixel 0. The sum goes in unnormalised, because scaling it would
        // change the shift.
        const double expected = (std::sin((s * 100.0 + column) * 2 * 3.14159 / 200) + 1) * 0.5;
        EXPECT_NEAR(Pixel(noisy, row, column), expected, 1e-4) << row << "," << column;
    }
}

TEST(NoisePatterns, WoodIsTheFractionOfTenfoldNoiseAndStaysBelowOne) {
    for (SmoothMethod smooth : {SmoothMethod::Linear, SmoothMethod::Cosine, SmoothMethod::SmoothStep, SmoothMethod::Quintic})
        for (float frequency : {0.001f, 0.02f, 0.2f}) {
            NoiseScene scene;
            WithType(scene, NoiseType::Wood);
            scene.smoothMethod = smooth;
            scene.frequency = frequency;
            scene.ComputeImage();
            const std::vector<float> image = Snapshot(scene);
            // A fraction may be 0 but must stay below 1, hence the two different comparisons.
            // Noise of 0.437 becomes 4.37 and leaves 0.37. The loops try twelve pictures, one for
            // each smoothing and frequency.
            EXPECT_GE(*std::min_element(image.begin(), image.end()), 0.0f);
            EXPECT_LT(*std::max_element(image.begin(), image.end()), 1.0f);
        }
    NoiseScene scene;
    WithType(scene, NoiseType::Wood).ComputeImage();
    ValueNoise2D noise;
    noise.smoothMethod = SmoothMethod::Linear;
    // Column first, then row: this is pixel (90, 40) at the scene's starting frequency of 0.02 and
    // Linear smoothing, both repeated here by hand.
    const double g = noise.eval(40 * 0.02f, 90 * 0.02f) * 10.0;
    EXPECT_NEAR(Pixel(scene, 90, 40), g - std::floor(g), 1e-5);
}

TEST(NoisePatterns, AnimationOffsetScrollsValueNoiseAlongTheRows) {
    NoiseScene still, moved;
    WithType(still, NoiseType::Value).ComputeImage();
    // The sample position is column * frequency + offset, so this offset makes column c of the
    // moved picture equal to column c + 10 of the still one.
    WithType(moved, NoiseType::Value).offset = 10 * moved.frequency;  // ten columns' worth
    moved.ComputeImage();
    for (int row : {0, 200, 511})
        for (int column = 0; column + 10 < N; column += 13)
            EXPECT_NEAR(Pixel(moved, row, column), Pixel(still, row, column + 10), 1e-4);
}

TEST(NoisePatterns, GradientIsASliceOfPerlinNoiseMappedToUnitRange) {
    NoiseScene scene;
    WithType(scene, NoiseType::Gradient).ComputeImage();
    const std::vector<float> image = Snapshot(scene);
    EXPECT_GE(*std::min_element(image.begin(), image.end()), 0.0f);
    EXPECT_LE(*std::max_element(image.begin(), image.end()), 1.0f);
    // Integer lattice points of gradient noise are exactly 0, i.e. mid-grey: pixel (50, 100) at 0.02.
    EXPECT_FLOAT_EQ(Pixel(scene, 0, 0), 0.5f);
    // Column 50 gives x = 50 * 0.02 = 1 and row 100 gives y = 2, both whole numbers.
    EXPECT_FLOAT_EQ(Pixel(scene, 100, 50), 0.5f);
    // Sampled at (0.2, 0.2), off the lattice. It shows that the picture is not simply mid-grey
    // throughout.
    EXPECT_NE(Pixel(scene, 10, 10), 0.5f);
}

// ---- views and heights -------------------------------------------------------

class NoiseSceneFrame : public ::testing::Test {
protected:
    void SetUp() override {
        camera = Camera(nullptr, 1.25f);
        camera.Update();
        // The objects are global and keep their angles from one test to the next. Starting at zero
        // lets the tests state the expected angles as absolute numbers.
        objects[NOISE_OBJECT].angles = {0, 0, 0};
        // The GUI's first frame focuses its implicit fallback window; a real session is long past it.
        gui.NewFrame();
        gui.EndFrame();
        // Drags are measured from this position, so a mouse at (510, 380) has moved 10 right and
        // 20 up.
        lastMouseX = 500;
        lastMouseY = 400;
    }
    // The tests write heights into the global grid mesh; without the reset they would carry over
    // to the next test.
    void TearDown() override { ResetMeshes(); }

    // One frame of the scene's update with the mouse at (x, y) in GUI coordinates.
    void UpdateFrame(float x, float y, bool leftDown = false, float wheel = 0) {
        gui.SetMouse(x, y);
        gui.SetButton(0, leftDown);
        // Dear ImGui clears the wheel at the end of a frame, so it has to be set again for each
        // one. All input must be in place before NewFrame, which works out from it whether a
        // window is under the mouse.
        gui.Io().MouseWheel = wheel;
        gui.NewFrame();
        scene.UpdateState();
        gui.EndFrame();
    }

    // Vertex k of the grid belongs to pixel k of the picture, so the same index serves both.
    float Height(int k) const { return meshes[8].vertices[k].position.z; }

    HeadlessGui gui;
    NoiseScene scene;
};

TEST_F(NoiseSceneFrame, MappingLiftsEveryVertexByItsPixelAndFlatViewLaysThemDown) {
    scene.mapping = true;
    UpdateFrame(900, 700);
    // A black pixel lies at 0.5, a white one at 0.25, mid-grey at 0.375: brighter means smaller z.
    // The stride takes a sample of the grid.
    for (int k = 0; k < IMAGE_PIXELS; k += 4099) EXPECT_FLOAT_EQ(Height(k), 0.5f - scene.image[k] * 0.25f);

    scene.mapping = false;
    UpdateFrame(900, 700);
    // Heights from the mapped frame are still in the mesh at this point, so the flat view has to
    // overwrite each one. That is why no vertex is skipped here.
    for (int k = 0; k < IMAGE_PIXELS; ++k) ASSERT_EQ(Height(k), 0.0f) << k;
}

TEST_F(NoiseSceneFrame, TerraceOneGivesFourLevelsOnlyTheBrightestPixelReachingTheLowest) {
    WithType(scene, NoiseType::Fractal);  // normalised: the brightest pixel is exactly 1
    scene.mapping = true;
    scene.terraceMode = true;
    scene.terrace = 1;
    UpdateFrame(900, 700);
    // The set compares floats exactly, so four entries mean that each level comes out as the very
    // same number wherever it occurs.
    std::set<float> levels;
    for (int k = 0; k < IMAGE_PIXELS; ++k) {
        levels.insert(Height(k));
        // Each height is the nearest of the ten-per-unit steps to the smooth height.
        ASSERT_NEAR(Height(k), 0.5f - scene.image[k] * 0.25f, 0.05f + 1e-6f) << k;
        // A pixel of 1 has the smooth height 0.25, halfway between the steps 0.2 and 0.3, and goes
        // down to 0.2. A slightly darker pixel lies above the halfway point and goes to 0.3; a
        // pixel of 0.5 goes from 0.375 to 0.4.
        if (scene.image[k] == 1.0f) {
            EXPECT_FLOAT_EQ(Height(k), 0.2f);
        } else {
            EXPECT_GT(Height(k), 0.25f);
        }
    }
    ASSERT_EQ(levels.size(), 4u);
    const float expected[] = {0.2f, 0.3f, 0.4f, 0.5f};
    int i = 0;
    // A set is walked in ascending order, which matches the order of the expected values.
    for (float level : levels) EXPECT_NEAR(level, expected[i++], 1e-6);
}

TEST_F(NoiseSceneFrame, ViewMatrixTurnsAndMagnifiesOnlyTheFlatView) {
    const Mat4 identity = Mat4::Identity();
    scene.magnify = 2.5f;
    UpdateFrame(900, 700);
    // The matrices are compared byte by byte, so the factors, their order and the shortened value
    // of pi must be the scene's own. Even a mathematically equal product could differ in the last
    // bit.
    const Mat4 flat = Multiply(Multiply(camera.mvp, Rotate(identity, 3.14159f, {1, 0, 0})), Scale({2.5f, 2.5f, 2.5f}));
    EXPECT_EQ(std::memcmp(scene.mvp.Data(), flat.Data(), sizeof(Mat4)), 0);

    scene.mapping = true;
    UpdateFrame(900, 700);
    // A quarter turn with no scale, although magnify still holds 2.5 from the flat view.
    const Mat4 mapped = Multiply(camera.mvp, Rotate(identity, 1.570795f, {1, 0, 0}));
    EXPECT_EQ(std::memcmp(scene.mvp.Data(), mapped.Data(), sizeof(Mat4)), 0);
}

// ---- turning the terrain -----------------------------------------------------

TEST_F(NoiseSceneFrame, DragOverTheEmptyViewTurnsTheTerrainInTheMappingView) {
    scene.mapping = true;
    UpdateFrame(510, 380, true, 1.0f);  // 10 pixels right, 20 up from (500, 400)
    // A reference to the global, so it also shows the angles after the second frame below.
    const Vec3& angles = objects[NOISE_OBJECT].angles;
    // A pixel of drag is worth 0.01: 20 up gives -0.2 about x and 10 right gives -0.1 about y. One
    // wheel step adds 0.2 about z.
    EXPECT_FLOAT_EQ(angles.x, -0.2f);
    EXPECT_FLOAT_EQ(angles.y, -0.1f);
    EXPECT_FLOAT_EQ(angles.z, 0.2f);
    const Mat4 expected = Multiply(Multiply(Rotate(Mat4::Identity(), -0.2f, {1, 0, 0}),
                                            Rotate(Mat4::Identity(), -0.1f, {0, 1, 0})),
                                   Rotate(Mat4::Identity(), 0.2f, {0, 0, 1}));
    // Only the rotation part, the upper three by three, is compared.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(objects[NOISE_OBJECT].model[c][r], expected[c][r], 1e-6);

    // Without the button nothing but the wheel turns it.
    UpdateFrame(600, 100, false, -2.0f);
    EXPECT_FLOAT_EQ(angles.x, -0.2f);
    EXPECT_FLOAT_EQ(angles.y, -0.1f);
    // Two steps back take 0.4 from the 0.2 reached before.
    EXPECT_FLOAT_EQ(angles.z, -0.2f);
}

TEST_F(NoiseSceneFrame, FlatViewHoldsTheTerrainUnturned) {
    objects[NOISE_OBJECT].angles = {0.3f, -1.0f, 2.0f};
    UpdateFrame(510, 380, true, 3.0f);
    const Vec3& angles = objects[NOISE_OBJECT].angles;
    // Angles, drag and wheel are all given, yet the result must be exactly zero: the flat view
    // clears the angles instead of merely ignoring new input.
    EXPECT_EQ(angles.x, 0.0f);
    EXPECT_EQ(angles.y, 0.0f);
    EXPECT_EQ(angles.z, 0.0f);
    EXPECT_EQ(std::memcmp(objects[NOISE_OBJECT].model.Data(), Mat4::Identity().Data(), sizeof(Mat4)), 0);
}

TEST_F(NoiseSceneFrame, PanelUnderTheMouseStopsTheDragButNotTheWheel) {
    scene.mapping = true;
    // A window under the mouse.
    gui.NewFrame();
    // The window covers x 400 to 600 and y 300 to 500, so it holds the mouse at (510, 380). It
    // needs a frame of its own first, because Dear ImGui finds the hovered window among those
    // drawn earlier.
    ImGui::SetNextWindowPos({400, 300});
    ImGui::SetNextWindowSize({200, 200});
    ImGui::Begin("Panel", nullptr, ImGuiWindowFlags_NoFocusOnAppearing);  // hovered, never focused
    ImGui::End();
    gui.EndFrame();
    UpdateFrame(510, 380, true, 1.0f);
    EXPECT_EQ(objects[NOISE_OBJECT].angles.x, 0.0f);
    EXPECT_EQ(objects[NOISE_OBJECT].angles.y, 0.0f);
    EXPECT_FLOAT_EQ(objects[NOISE_OBJECT].angles.z, 0.2f);
}

// A panel that only keeps the focus from an earlier click leaves a drag over the picture to the terrain.
TEST_F(NoiseSceneFrame, FocusedPanelElsewhereLeavesTheDragToTheTerrain) {
    scene.mapping = true;
    gui.NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({100, 100});
    // Focused but far from the mouse: the window ends at (100, 100). Focus alone must not be taken
    // for hovering.
    ImGui::SetNextWindowFocus();
    ImGui::Begin("Panel");
    ImGui::End();
    gui.EndFrame();
    UpdateFrame(510, 380, true);
    EXPECT_FLOAT_EQ(objects[NOISE_OBJECT].angles.x, -0.2f);  // 20 px up
    EXPECT_FLOAT_EQ(objects[NOISE_OBJECT].angles.y, -0.1f);  // 10 px right turns the terrain toward -y
}

TEST_F(NoiseSceneFrame, MouseOutsideTheWindowNeverSpinsTheTerrain) {
    scene.mapping = true;
    // The GUI reports a mouse that left the window as -FLT_MAX; the frame after records that position.
    UpdateFrame(-FLT_MAX, -FLT_MAX, true);
    lastMouseX = -FLT_MAX;
    // At this size 800 is lost in rounding, so the sum is FLT_MAX itself. The stored y counts
    // upward, 800 minus the GUI's y. Taken as a drag, the way back to (510, 380) would turn the
    // terrain by an enormous angle.
    lastMouseY = 800.0f + FLT_MAX;
    UpdateFrame(510, 380, true);
    EXPECT_EQ(objects[NOISE_OBJECT].angles.x, 0.0f);
    EXPECT_EQ(objects[NOISE_OBJECT].angles.y, 0.0f);
}

// ---- panel, reset and animation ------------------------------------------------

// Drives the real "Value Noise" window: finds a widget by hovering, then clicks it or types into it.
class NoisePanel : public NoiseSceneFrame {
protected:
    void PanelFrame() {
        gui.NewFrame();
        scene.DrawPanels();
        gui.EndFrame();
    }

    // The helper redraws the panel through the callback while it moves the mouse in search of the
    // label.
    ImVec2 Find(const char* label) { return gui.FindWidget([this] { PanelFrame(); }, "Value Noise", label); }

    void Click(const char* label) { gui.ClickWidget([this] { PanelFrame(); }, "Value Noise", label); }

    // Ctrl+click turns a slider into a text field; the typed text replaces its selected value.
    void Type(const char* label, const char* text) {
        const ImVec2 at = Find(label);
        gui.SetMouse(at.x, at.y);
        gui.Io().KeyCtrl = true;
        gui.SetButton(0, true);
        PanelFrame();
        // Ctrl must be up before the text arrives, as Dear ImGui ignores typed characters while it
        // is held.
        gui.Io().KeyCtrl = false;
        gui.SetButton(0, false);
        PanelFrame();
        gui.Io().AddInputCharactersUTF8(text);
        PanelFrame();
        // Enter commits the text. Press and release each get a frame, so the next call starts with
        // the key up.
        gui.SetKey(GLFW_KEY_ENTER, true);
        PanelFrame();
        gui.SetKey(GLFW_KEY_ENTER, false);
        PanelFrame();
    }
};

TEST_F(NoisePanel, TypedValuesAreHeldToTheSliderRanges) {
    // Dear ImGui does not hold typed slider values to their range by default, so the limits have
    // to be enforced for this to pass: 0 layers become 1, and a magnification of 50 becomes 3.
    Type("NumLayers", "0");
    EXPECT_EQ(scene.numLayers, 1);
    Type("Frequency", "0");
    EXPECT_FLOAT_EQ(scene.frequency, 0.001f);
    Type("Magnify", "50");
    EXPECT_FLOAT_EQ(scene.magnify, 3.0f);
    Type("AmplitudeMult", "0.5");  // in range: taken as typed
    EXPECT_FLOAT_EQ(scene.amplitudeMult, 0.5f);
}

TEST_F(NoisePanel, ResetRestoresTheShapeSettingsCameraAndTurnAndStopsTheAnimation) {
    // Each setting is first moved away from its starting value. Otherwise a value that Reset
    // restores could not be told from one it leaves alone.
    scene.noiseType = static_cast<int32_t>(NoiseType::Wood);
    scene.smoothMethod = SmoothMethod::Cosine;
    scene.frequency = 0.1f;
    scene.frequencyMult = 4;
    scene.amplitudeMult = 0.9f;
    scene.numLayers = 8;
    scene.magnify = 2;
    scene.terraceMode = true;
    scene.terrace = 9;
    scene.mapping = true;
    scene.anim = true;
    scene.offset = 3.5f;
    const ScrambledCameraAndLight scrambled;
    objects[NOISE_OBJECT].angles = {1, 2, 3};

    Click("Reset");

    EXPECT_FLOAT_EQ(scene.frequency, 0.02f);
    EXPECT_FLOAT_EQ(scene.frequencyMult, 1.8f);
    EXPECT_FLOAT_EQ(scene.amplitudeMult, 0.35f);
    EXPECT_EQ(scene.numLayers, 5);
    EXPECT_FLOAT_EQ(scene.magnify, 1.0f);
    ExpectCameraReset();
    EXPECT_EQ(objects[NOISE_OBJECT].angles.x, 0);
    EXPECT_EQ(objects[NOISE_OBJECT].angles.y, 0);
    EXPECT_EQ(objects[NOISE_OBJECT].angles.z, 0);
    EXPECT_FALSE(scene.anim) << "a reset picture holds still";
    // Left alone:
    EXPECT_EQ(scene.noiseType, static_cast<int32_t>(NoiseType::Wood));
    EXPECT_EQ(scene.smoothMethod, SmoothMethod::Cosine);
    EXPECT_TRUE(scene.terraceMode);
    EXPECT_EQ(scene.terrace, 9);
    EXPECT_TRUE(scene.mapping);
    EXPECT_FLOAT_EQ(scene.offset, 3.5f) << "the pattern stays where the animation left it";
    ExpectLightUntouchedButMarker();
    EXPECT_EQ(light.markerDistance, 3);
}

TEST_F(NoisePanel, MappingResetsTheCameraAndTogglesTheView) {
    camera.position = {4, 5, 6};
    camera.yaw = 45;
    camera.speed = 0.3f;
    Click("Mapping");
    EXPECT_TRUE(scene.mapping);
    EXPECT_EQ(camera.position.x, 0);
    EXPECT_EQ(camera.position.z, 20);
    EXPECT_EQ(camera.yaw, 270);
    // The speed is the one camera value checked here that survives the click; position and yaw go
    // back to the start.
    EXPECT_FLOAT_EQ(camera.speed, 0.3f);
    Click("Mapping");
    EXPECT_FALSE(scene.mapping);
}

TEST_F(NoisePanel, OffsetGrowsByTheFrameTimeOnlyWhileAnimIsOn) {
    gui.Io().DeltaTime = 0.25f;
    // The animation is off, so this call must add nothing.
    scene.AdvanceAnimation();
    UpdateFrame(900, 700);
    EXPECT_EQ(scene.offset, 0.0f);

    Click("Anim");
    ASSERT_TRUE(scene.anim);
    scene.AdvanceAnimation();
    scene.AdvanceAnimation();
    // Two calls of 0.25 seconds each. The frames drawn by Click add nothing, so only
    // AdvanceAnimation moves the offset.
    EXPECT_FLOAT_EQ(scene.offset, 0.5f);
    UpdateFrame(900, 700);  // the update reads the offset but never moves it
    EXPECT_FLOAT_EQ(scene.offset, 0.5f);

    Click("Anim");
    scene.AdvanceAnimation();
    EXPECT_FLOAT_EQ(scene.offset, 0.5f);
}
}  // namespace
