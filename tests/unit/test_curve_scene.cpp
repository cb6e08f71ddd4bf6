// The curve editor driven frame by frame through a headless GUI, with the renderer recording its draws.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "core/try_views.hpp"
#include "curves/renderer_2d.hpp"
#include "scenes/curve/curve_scene.hpp"
#include "support/expect_math.hpp"
#include "support/headless_gui.hpp"
#include "support/hostile_documents.hpp"
#include "support/temp_folder.hpp"
#include "text/excerpt.hpp"

namespace {
// Window height in pixels, the same as given to Renderer2D in SetUp. It converts between the
// scene's y, counted from the bottom, and the GUI's y, counted from the top: a scene y of 700 is a
// GUI y of 100.
constexpr float HEIGHT = 800;
const Vec2 EMPTY_SPOT{500, 700};  // far from every point, tangent tip and panel

bool SameColor(const Vec4& a, const Vec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Each test gets a new scene and GUI, but renderer2D is global and shared. A test drives the scene
// with Frame, Click or ClickWidget, then reads the scene's fields or the draws of the latest
// frame.
class CurveSceneTest : public testing::Test {
protected:
    // Recording starts after the assignment, which replaces the whole renderer. The first frame
    // then lets the panels appear, so that a test can look up their windows from its first line.
    void SetUp() override {
        renderer2D = Renderer2D(1000, 800);
        renderer2D.RecordInto(&drawn);
        Frame(EMPTY_SPOT);
    }
    // The global renderer outlives the fixture and was given a pointer to `drawn`, so it is
    // replaced before that vector is destroyed.
    void TearDown() override { renderer2D = Renderer2D(); }

    // One frame of the program's loop; the mouse is in window pixels from the bottom-left corner.
    void Frame(Vec2 mouse, bool left = false, bool right = false) {
        gui.SetMouse(mouse.x, HEIGHT - mouse.y);
        // Both buttons are set on every call, so leaving one out releases it. Two calls in a row
        // with left = true are a press and then a drag; a third without it is the release.
        gui.SetButton(0, left);
        gui.SetButton(1, right);
        RunFrame();
    }
    // One frame with the GUI's mouse and buttons as they are.
    void RunFrame() {
        // `drawn` holds one frame only, so the counts in the tests are draws per frame.
        drawn.clear();
        gui.NewFrame();
        // Draw follows Update and so shows the state that this frame's input left behind.
        scene.Update();
        scene.Draw();
        gui.EndFrame();
        // Checked before ResetState, so that a push without its pop is reported here and not
        // carried into the next frame.
        EXPECT_TRUE(renderer2D.stack.empty()) << "pushes and pops must balance within a frame";
        renderer2D.ResetState();
    }
    // A press frame and a release frame at the same spot. Afterwards `drawn` holds the release
    // frame, not the press.
    void Click(Vec2 mouse, int button = 0) {
        Frame(mouse, button == 0, button == 1);
        Frame(mouse);
    }
    // Centre of a row of widgets in a panel, in window pixels (every row but the buttons is one frame high).
    Vec2 PanelSpot(const char* panel, int row, float x) {
        // Finds the window by its exact title, which works only once the panel has been shown.
        // ASSERT_NE cannot be used here, since it returns without a value.
        const ImGuiWindow* window = ImGui::FindWindowByName(panel);
        EXPECT_NE(window, nullptr);
        const ImGuiStyle& style = ImGui::GetStyle();
        const float rowHeight = ImGui::GetFrameHeight() + style.ItemSpacing.y;
        const ImVec2 start = window->DC.CursorStartPos;
        // Only this panel has the list above its rows, so row 0 starts below it there and at the
        // top of the content elsewhere.
        const float tryList = std::string(panel) == "Spline Curves" ? TryListHeight() : 0;  // above the rows
        // Goes down from the top to the middle of the row, then flips y. With a frame 20 px high
        // and 4 px of spacing, row 3 is centred 3 * 24 + 10 = 82 px below the first row's top
        // edge.
        return {start.x + x, HEIGHT - (start.y + tryList + row * rowHeight + ImGui::GetFrameHeight() / 2)};
    }
    // Clicks the widget labelled `label` in `panel`.
    void ClickWidget(const char* panel, const char* label) {
        // Passes RunFrame and not Frame, because Frame would overwrite the mouse position and
        // buttons that the GUI helper sets.
        gui.ClickWidget([this] { RunFrame(); }, panel, label);
    }

    // The pointers lead into `drawn`, so they are good only until the next frame clears it.
    std::vector<const DrawCommand*> Drawn(const char* shape, const Vec4& color) const {
        std::vector<const DrawCommand*> found;
        for (const DrawCommand& command : drawn)
            if (command.shapeName == shape && SameColor(command.color, color)) found.push_back(&command);
        return found;
    }
    // Applies the command's own transform first and the renderer's state second. For a line, unit
    // (0, 0) is its start and (1, 0) its end.
    static Vec2 Pixel(const DrawCommand& command, Vec2 unit) {
        return TransformPoint(Multiply(command.stateTransform, command.local), unit);
    }

    HeadlessGui gui;
    CurveScene scene;
    std::vector<DrawCommand> drawn;
};

// White is used for the curve's lines and ordinary points, green for tangents and their
// arrowheads, red and blue for the two end points of a Catmull-Rom curve.
const Vec4 WHITE{1, 1, 1, 1}, GREEN{0, 1, 0, 1}, RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1};

TEST_F(CurveSceneTest, StartsWithOneHermiteSegmentAndItsTangentArrows) {
    Frame(EMPTY_SPOT);
    EXPECT_EQ(scene.hermitePoints.Count(), 2);
    EXPECT_EQ(scene.catmullPoints.Count(), 4);
    EXPECT_EQ(Drawn("ellipse", WHITE).size(), 2u);
    // One segment drawn with the default lineCount of 20.
    EXPECT_EQ(Drawn("line", WHITE).size(), 20u);

    const auto tangents = Drawn("line", GREEN);
    ASSERT_EQ(tangents.size(), 2u);
    // A tip is the point plus its tangent: (300, 400) + (100, 0) and (700, 400) + (0, 100).
    ExpectVecNear(Pixel(*tangents[0], {1, 0}), {400, 400}, 1e-3f);
    ExpectVecNear(Pixel(*tangents[1], {1, 0}), {700, 500}, 1e-3f);

    // Each arrowhead's point (the corner 14 px ahead of its origin) sits 14 px beyond its tip.
    const auto heads = Drawn("triangle", GREEN);
    ASSERT_EQ(heads.size(), 2u);
    const Vec2 expectedPoints[2] = {{414, 400}, {700, 514}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        bool found = false;
        // Which corner of the unit triangle becomes the arrow's point is left open: one matching
        // corner out of the three is enough.
        for (Vec2 unit : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}}) {
            const Vec2 corner = Pixel(*heads[i], unit);
            found |= std::abs(corner.x - expectedPoints[i].x) < 1e-2f && std::abs(corner.y - expectedPoints[i].y) < 1e-2f;
        }
        EXPECT_TRUE(found);
    }
    EXPECT_TRUE(Drawn("line", {0, 0, 0, 1}).empty()) << "no outline of an arrowhead or disc";
}

TEST_F(CurveSceneTest, ClickNearAPointGrabsItAndItFollowsFromTheNextFrame) {
    Frame({320, 400}, true);
    EXPECT_TRUE(scene.positionDragActive);
    EXPECT_TRUE(scene.hermitePoints.At(1).draggingPosition);
    ExpectVecNear(scene.hermitePoints.At(1).position, {300, 400}, 1e-3f);  // the grab frame does not move it
    // The point jumps to the cursor itself. The 20 px between the point and the grabbing click are
    // not kept, or it would be at (330, 450).
    Frame({350, 450}, true);
    ExpectVecNear(scene.hermitePoints.At(1).position, {350, 450}, 1e-3f);
    // The release frame does not move the point, although the mouse has gone on to (360, 460).
    Frame({360, 460});
    EXPECT_FALSE(scene.positionDragActive);
    EXPECT_FALSE(scene.hermitePoints.At(1).draggingPosition);
    ExpectVecNear(scene.hermitePoints.At(1).position, {350, 450}, 1e-3f);
    EXPECT_EQ(scene.hermitePoints.Count(), 2) << "a grabbing click appends nothing";
}

TEST_F(CurveSceneTest, ClickInTheOpenAppendsAPointWithATangentTowardsIt) {
    Click({900, 400});
    ASSERT_EQ(scene.hermitePoints.Count(), 3);
    ExpectVecNear(scene.hermitePoints.At(3).position, {900, 400}, 1e-3f);
    // The previous last point is (700, 400), so the way to the new one is (200, 0), shortened to a
    // length of 100.
    ExpectVecNear(scene.hermitePoints.At(3).tangent, {100, 0}, 1e-3f);
    Frame(EMPTY_SPOT);
    // Three points make two segments of 20 lines each.
    EXPECT_EQ(Drawn("line", WHITE).size(), 40u);

    // 250 px down-left of the new last point (900, 400): the tangent is 100 px long along that way.
    Click({700, 250});
    ASSERT_EQ(scene.hermitePoints.Count(), 4);
    // The way from (900, 400) to (700, 250) is (-200, -150), scaled by 100 / 250.
    ExpectVecNear(scene.hermitePoints.At(4).tangent, {-80, -60}, 1e-3f);
}

TEST_F(CurveSceneTest, LowestKeyWinsAndAPositionWinsOverItsTip) {
    scene.hermitePoints.Append({{330, 400}, {0, 0}});
    // The cursor is 15 px from point 1 at x = 300 and from point 3 at x = 330, so distance cannot
    // decide and the lower key has to.
    Frame({315, 400}, true);
    EXPECT_TRUE(scene.hermitePoints.At(1).draggingPosition);
    EXPECT_FALSE(scene.hermitePoints.At(3).draggingPosition);
    Frame({315, 400});

    // Puts the tip at (310, 400), so the next click at x = 305 is 5 px from both the point and its
    // own tip.
    scene.hermitePoints.At(1).tangent = {10, 0};
    Frame({305, 400}, true);
    EXPECT_TRUE(scene.hermitePoints.At(1).draggingPosition);
    EXPECT_FALSE(scene.tangentDragActive);
}

TEST_F(CurveSceneTest, DraggingATangentTipSetsTheTangentToTheCursor) {
    Frame({400, 420}, true);  // 20 px from the tip of point 1, 120 px from the point itself
    EXPECT_TRUE(scene.tangentDragActive);
    EXPECT_TRUE(scene.hermitePoints.At(1).draggingTangent);
    Frame({420, 450}, true);
    // The tangent is the cursor minus the point: (420, 450) - (300, 400).
    ExpectVecNear(scene.hermitePoints.At(1).tangent, {120, 50}, 1e-3f);
    ExpectVecNear(scene.hermitePoints.At(1).position, {300, 400}, 1e-3f);
    Frame({420, 450});
    EXPECT_FALSE(scene.tangentDragActive);
    EXPECT_EQ(scene.hermitePoints.Count(), 2);
}

TEST_F(CurveSceneTest, HiddenVectorsCannotBeGrabbedSoAClickNearATipAppends) {
    scene.showVector = false;
    // The same spot that grabs a tip while vectors are shown. The point itself is 120 px away, too
    // far to be grabbed instead.
    Click({400, 420});
    EXPECT_FALSE(scene.hermitePoints.At(1).draggingTangent);
    EXPECT_EQ(scene.hermitePoints.Count(), 3);
    EXPECT_TRUE(Drawn("line", GREEN).empty());
    EXPECT_TRUE(Drawn("triangle", GREEN).empty());
}

TEST_F(CurveSceneTest, HiddenPointsAreNotDrawnButCanStillBeGrabbed) {
    scene.showPoint = false;
    // 10 px below point 2, within reach of a grab although nothing is drawn there.
    Frame({700, 390}, true);
    EXPECT_TRUE(scene.hermitePoints.At(2).draggingPosition);
    EXPECT_TRUE(Drawn("ellipse", WHITE).empty());
}

TEST_F(CurveSceneTest, LeftClicksOnAPanelDoNotEditTheCurveAndTheNextClickOnTheCanvasDoes) {
    Click(PanelSpot("Curve Types", 2, 150));  // the empty area below the type buttons
    EXPECT_EQ(scene.hermitePoints.Count(), 2);
    // Clicked twice, so the option ends as it began while both clicks land on a widget.
    ClickWidget("Spline Curves", "Loop");
    ClickWidget("Spline Curves", "Loop");
    EXPECT_EQ(scene.hermitePoints.Count(), 2);
    // Makes sure the next click is a real test: an editor that ignored the canvas for as long as a
    // panel has the focus would lose it.
    ASSERT_NE(GImGui->NavWindow, nullptr) << "the panel keeps the focus after its click";
    // The first click on the canvas after it adds the point.
    Click({900, 400});
    EXPECT_EQ(scene.hermitePoints.Count(), 3);
}

TEST_F(CurveSceneTest, RightClickRemovesTheLastPointEvenOverThePanel) {
    Click(PanelSpot("Spline Curves", 0, 200), 1);
    EXPECT_EQ(scene.hermitePoints.Count(), 1);
    Click(EMPTY_SPOT, 1);
    EXPECT_EQ(scene.hermitePoints.Count(), 0);
    // A further right click on an empty curve has to be harmless.
    Click(EMPTY_SPOT, 1);
    EXPECT_EQ(scene.hermitePoints.Count(), 0);
}

TEST_F(CurveSceneTest, EmptyHermiteStoreDrawsNothingAndTheNextClickStartsAgain) {
    Click(EMPTY_SPOT, 1);
    Click(EMPTY_SPOT, 1);
    // Even with the loop on, no points means no closing segment, and nothing else is drawn either.
    scene.loop = true;
    Frame(EMPTY_SPOT);
    EXPECT_TRUE(drawn.empty());

    Click({200, 300});
    ASSERT_EQ(scene.hermitePoints.Count(), 1);
    // With no earlier point to lead away from, the first point gets the fixed tangent (100, 0).
    ExpectVecNear(scene.hermitePoints.At(1).tangent, {100, 0}, 1e-3f);
    // One looped point: its closed segment is drawn.
    Frame(EMPTY_SPOT);
    EXPECT_EQ(Drawn("line", WHITE).size(), 20u);
    // Without the loop a single point has no partner, so no segment is left.
    scene.loop = false;
    Frame(EMPTY_SPOT);
    EXPECT_TRUE(Drawn("line", WHITE).empty());
}

TEST_F(CurveSceneTest, RemovingTheDraggedPointEndsTheDrag) {
    Frame({700, 400}, true);
    ASSERT_TRUE(scene.hermitePoints.At(2).draggingPosition);
    // The right button goes down while the left one still holds point 2, so the point vanishes in
    // mid-drag. The scene's own flag has to be cleared then, as there is no longer a point to
    // release.
    Frame({710, 400}, true, true);
    EXPECT_EQ(scene.hermitePoints.Count(), 1);
    EXPECT_FALSE(scene.positionDragActive);
    Frame({710, 400});
    // The editor is not stuck: a fresh click grabs and another one appends.
    Frame({300, 400}, true);
    EXPECT_TRUE(scene.hermitePoints.At(1).draggingPosition);
    Frame({300, 400});
    Click({900, 250});
    EXPECT_EQ(scene.hermitePoints.Count(), 2);
}

TEST_F(CurveSceneTest, LoopClosesTheHermiteCurve) {
    scene.loop = true;
    // One line for each segment, so the second line is exactly the closing segment from the last
    // point back to the first.
    scene.lineCount = 1;
    Frame(EMPTY_SPOT);
    const auto chords = Drawn("line", WHITE);
    ASSERT_EQ(chords.size(), 2u);
    ExpectVecNear(Pixel(*chords[1], {0, 0}), {700, 400}, 1e-3f);
    ExpectVecNear(Pixel(*chords[1], {1, 0}), {300, 400}, 1e-3f);
}

TEST_F(CurveSceneTest, CatmullRomKeepsFourPointsAndShowsItsEnds) {
    ClickWidget("Curve Types", "Catmull");
    ASSERT_EQ(scene.curveType, CurveType::CatmullRom);
    Frame(EMPTY_SPOT);
    EXPECT_EQ(scene.catmullPoints.Count(), 4);
    EXPECT_EQ(Drawn("ellipse", RED).size(), 1u);
    EXPECT_EQ(Drawn("ellipse", BLUE).size(), 1u);
    EXPECT_EQ(Drawn("ellipse", WHITE).size(), 2u);
    // Four points give a single span, between the two inner ones; the ends only shape it.
    EXPECT_EQ(Drawn("line", WHITE).size(), 20u);
    EXPECT_TRUE(Drawn("line", GREEN).empty());

    // Four is the fewest points this curve keeps, so the right click removes nothing.
    Click(EMPTY_SPOT, 1);
    EXPECT_EQ(scene.catmullPoints.Count(), 4);
    Click({900, 400});
    ASSERT_EQ(scene.catmullPoints.Count(), 5);
    ExpectVecNear(scene.catmullPoints.At(5).tangent, {0, 0}, 1e-3f);
    // Two right clicks on five points: the first removes one and the second meets the minimum.
    Click(EMPTY_SPOT, 1);
    Click(EMPTY_SPOT, 1);
    EXPECT_EQ(scene.catmullPoints.Count(), 4);
    EXPECT_EQ(scene.hermitePoints.Count(), 2) << "the Hermite curve is not edited in Catmull-Rom mode";

    scene.showPoint = false;
    scene.loop = true;
    Frame(EMPTY_SPOT);
    EXPECT_EQ(Drawn("ellipse", RED).size(), 1u) << "the end points are always shown";
    EXPECT_EQ(Drawn("ellipse", BLUE).size(), 1u);
    EXPECT_TRUE(Drawn("ellipse", WHITE).empty());
    // Closed, the four points give four spans of 20 lines each.
    EXPECT_EQ(Drawn("line", WHITE).size(), 80u);
}

TEST_F(CurveSceneTest, CatmullRomPointsAreDraggedButHaveNoTips) {
    scene.curveType = CurveType::CatmullRom;
    // About 14 px from point 2 at (400, 450).
    Frame({410, 440}, true);
    EXPECT_TRUE(scene.catmullPoints.At(2).draggingPosition);
    Frame({420, 500}, true);
    ExpectVecNear(scene.catmullPoints.At(2).position, {420, 500}, 1e-3f);
    Frame({420, 500});
    EXPECT_FALSE(scene.positionDragActive);
}

TEST_F(CurveSceneTest, ResetValuesRestoresOptionsAndKeepsThePoints) {
    Click({900, 400});
    // Each option is moved away from its default, so a reset that misses one is caught.
    scene.showVector = scene.showPoint = false;
    scene.loop = true;
    scene.lineCount = 5;
    ClickWidget("Spline Curves", "Reset\nValues");
    EXPECT_TRUE(scene.showVector);
    EXPECT_TRUE(scene.showPoint);
    EXPECT_FALSE(scene.loop);
    EXPECT_EQ(scene.lineCount, 20);
    EXPECT_EQ(scene.hermitePoints.Count(), 3);
    EXPECT_EQ(scene.curveType, CurveType::Hermite);
}

TEST_F(CurveSceneTest, DeletePointsReplacesOnlyTheShownCurve) {
    // Both curves get an extra point, so it shows which of them a deletion touches.
    Click({900, 400});
    scene.curveType = CurveType::CatmullRom;
    Click({900, 250});
    ASSERT_EQ(scene.catmullPoints.Count(), 5);
    ClickWidget("Spline Curves", "Delete\nPoints");
    ASSERT_EQ(scene.catmullPoints.Count(), 4);
    // Not the points the editor starts with, (300, 350), (400, 450), (600, 450) and (700, 350):
    // deletion puts in a set of its own.
    const Vec2 resetSet[4] = {{300, 300}, {300, 500}, {700, 500}, {700, 300}};
    for (int i = 0; i < 4; ++i) ExpectVecNear(scene.catmullPoints.At(i + 1).position, {resetSet[i].x, resetSet[i].y}, 1e-3f);
    EXPECT_EQ(scene.hermitePoints.Count(), 3);

    scene.curveType = CurveType::Hermite;
    ClickWidget("Spline Curves", "Delete\nPoints");
    ASSERT_EQ(scene.hermitePoints.Count(), 2);
    ExpectVecNear(scene.hermitePoints.At(2).tangent, {0, 100}, 1e-3f);
    EXPECT_EQ(scene.catmullPoints.Count(), 4);
}

TEST_F(CurveSceneTest, TypedLineCountIsClampedToTheSliderRange) {
    const Vec2 slider = PanelSpot("Spline Curves", 3, 20);
    gui.Io().KeyCtrl = true;
    Click(slider);  // Ctrl+click turns the slider into a text field
    gui.Io().KeyCtrl = false;
    // Typed characters are queued and reach the text field in the next frame; Enter, pressed in
    // the frame after, commits them.
    gui.Io().AddInputCharacter('9');
    gui.Io().AddInputCharacter('9');
    Frame(slider);
    gui.SetKey(GLFW_KEY_ENTER, true);
    Frame(slider);
    gui.SetKey(GLFW_KEY_ENTER, false);
    Frame(slider);
    // ImGui sliders accept typed values outside their range unless told to clamp, so 99 has to
    // come back as the upper end, 30.
    EXPECT_EQ(scene.lineCount, 30);
    EXPECT_EQ(scene.hermitePoints.Count(), 2);
}
}  // namespace

// "Save", "Load" and "Export SVG" through the panel: a save and a load give the edited curves back; a bad
// file leaves everything as it is and says why under the buttons.
TEST_F(CurveSceneTest, SaveAndLoadKeepEditsAndABadFileChangesNothing) {
    EXPECT_EQ(scene.curvesFile, "curves.json") << "the default: in the working folder";
    TempFolder folder;
    // Points the panel at the temporary folder before the first save, which would otherwise write
    // into the working folder.
    scene.curvesFile = folder.File("mine.json");
    Click({900, 400});  // a third Hermite point
    ClickWidget("Curves File", "Save");
    EXPECT_EQ(scene.curvesFileStatus.line, "Saved " + scene.curvesFile);

    // Back to two points, so the three after the load can only come from the file.
    ClickWidget("Spline Curves", "Delete\nPoints");
    ASSERT_EQ(scene.hermitePoints.Count(), 2);
    ClickWidget("Curves File", "Load");
    ASSERT_EQ(scene.hermitePoints.Count(), 3);
    // A tolerance of 0: the file gives the coordinates back exactly.
    ExpectVecNear(scene.hermitePoints.At(3).position, {900, 400}, 0);
    EXPECT_EQ(scene.curvesFileStatus.line, "Loaded " + scene.curvesFile);
    EXPECT_FALSE(scene.curvesFileStatus.failed);

    folder.Write("mine.json", "{\"format\": \"vorlo-curves\", \"version\": 2}");
    // Two points differ from the three saved earlier, so a load that changed the curve despite its
    // error would be noticed.
    ClickWidget("Spline Curves", "Delete\nPoints");
    ClickWidget("Curves File", "Load");
    EXPECT_EQ(scene.hermitePoints.Count(), 2);
    EXPECT_TRUE(scene.curvesFileStatus.failed);
    EXPECT_EQ(scene.curvesFileStatus.line, scene.curvesFile + ": version 2 is not known; this program reads version 1");

    ClickWidget("Curves File", "Export SVG");
    // The export takes the document's name with its extension replaced, mine.json giving mine.svg,
    // and works even though the last load failed.
    EXPECT_EQ(scene.curvesFileStatus.line, "Exported " + folder.File("mine.svg"));
    EXPECT_NE(ReadText(folder.File("mine.svg")).find("<path id=\"hermite\""), std::string::npos);
}

// Every hostile file through "Load": the curves stay, the status line says why in one short line, and the
// frame still renders (a long line once passed what one GUI draw list holds and aborted the program).
TEST_F(CurveSceneTest, HostileFilesThroughLoadLeaveTheCurvesAndOneShortLine) {
    TempFolder folder;
    scene.curvesFile = folder.File("mine.json");
    ClickWidget("Curves File", "Save");
    const std::string valid = ReadText(scene.curvesFile);
    // The saved text has two points, so a count of 3 after each load shows that nothing was taken
    // from the file.
    Click({900, 400});  // a third Hermite point, not saved
    for (const HostileDocument& hostile : HostileDocuments(valid)) {
        folder.Write("mine.json", hostile.text);
        ClickWidget("Curves File", "Load");
        EXPECT_EQ(scene.hermitePoints.Count(), 3) << hostile.name;
        EXPECT_TRUE(scene.curvesFileStatus.failed) << hostile.name;
        const std::string& line = scene.curvesFileStatus.line;
        // rfind with position 0 tests only the start of the line, so the path has to come first.
        EXPECT_EQ(line.rfind(scene.curvesFile + ": ", 0), 0u) << hostile.name;
        EXPECT_NE(line.find(hostile.refusal), std::string::npos) << hostile.name << ": " << line;
        EXPECT_LE(line.size(), MAX_MESSAGE_BYTES) << hostile.name;
    }
    // A file name of any length (typed, or set by a setting) gives a status line of bounded length too.
    scene.curvesFile = folder.File(std::string(200, 'n') + "/" + std::string(200000, 'm'));
    ClickWidget("Curves File", "Load");
    EXPECT_LE(scene.curvesFileStatus.line.size(), MAX_MESSAGE_BYTES);
    // Only the beginning of the mark left by the shortening is matched, as the digits after it
    // vary with the temporary folder's path.
    EXPECT_NE(scene.curvesFileStatus.line.find("... (200"), std::string::npos);
}

// "Export SVG" beside a document named "something.svg" would write the drawing over the document.
TEST_F(CurveSceneTest, ExportSvgNeverWritesOverTheDocument) {
    TempFolder folder;
    // Swapping the extension for .svg gives the same path again, so document and export would be
    // one file.
    scene.curvesFile = folder.File("curves.svg");
    ClickWidget("Curves File", "Save");
    const std::string saved = ReadText(scene.curvesFile);
    ClickWidget("Curves File", "Export SVG");
    EXPECT_TRUE(scene.curvesFileStatus.failed);
    EXPECT_EQ(scene.curvesFileStatus.line, scene.curvesFile + ": not exported: it is the document the export is made "
                                                              "from; give the document another name");
    EXPECT_EQ(ReadText(scene.curvesFile), saved);
    // Loading once more shows that the untouched file is still a valid document, and that a
    // success clears the failed state.
    ClickWidget("Curves File", "Load");
    EXPECT_FALSE(scene.curvesFileStatus.failed) << scene.curvesFileStatus.line;
}
