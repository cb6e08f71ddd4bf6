// The "Final Scene" and "Hermite Point Info" windows driven with clicks and typing through a headless GUI:
// what each widget's handler resets, and edits of the selected track point.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cctype>
#include <functional>
#include <string>

#include "app/view_control.hpp"
#include "core/camera.hpp"
#include "core/try_views.hpp"
#include "render/light.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/shadow/shadow_scene.hpp"
#include "support/expect_math.hpp"
#include "support/headless_gui.hpp"
#include "support/hostile_documents.hpp"
#include "support/reset_expectations.hpp"
#include "support/temp_folder.hpp"
#include "text/excerpt.hpp"

namespace {
// Rows of the "Final Scene" window, top to bottom, while "Rollercoaster" is on.
const ImVec2 EMPTY_SPOT{500, 400};  // the middle of the image, clear of both windows

enum Row { FOG, TOON, STOP_TIME, TIME_SPEED, ROLLERCOASTER, COASTER_CAM, SHOW_POINTS, SHOW_TRACK, BUTTONS };

class FinalPanel : public ::testing::Test {
protected:
    void SetUp() override {
        savedCamera = camera;
        savedLight = light;
        scene.CreateTrack();
        Frame(EMPTY_SPOT);
    }
    void TearDown() override {
        camera = savedCamera;
        light = savedLight;
    }

    // One frame of the panels; the mouse in GUI coordinates (y from the top).
    void Frame(ImVec2 mouse, bool down = false) {
        gui.SetMouse(mouse.x, mouse.y);
        gui.SetButton(0, down);
        RunFrame();
    }
    // One frame with the GUI's mouse and buttons as they are.
    void RunFrame() {
        gui.NewFrame();
        if (steer) {
            UpdateCameraControl();
            UpdateLightControl();
        }
        scene.DrawPanels();
        gui.EndFrame();
    }
    void Click(ImVec2 mouse) {
        Frame(mouse, true);
        Frame(mouse);
    }
    // A spot on row `row` of a window, x pixels from its content's left edge (in "Final Scene", below its
    // "Try" list).
    static ImVec2 Spot(const char* window, int row, float x) {
        const ImGuiWindow* found = ImGui::FindWindowByName(window);
        EXPECT_NE(found, nullptr) << window;
        if (!found) return EMPTY_SPOT;
        const float rowHeight = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemSpacing.y;
        const ImVec2 start = found->DC.CursorStartPos;
        const float tryList = std::string(window) == "Final Scene" ? TryListHeight() : 0;
        return {start.x + x, start.y + tryList + row * rowHeight + ImGui::GetFrameHeight() / 2};
    }
    // "Final Scene" fits itself to last frame's widgets: one frame first, so that rows just shown are inside
    // it.
    void ClickRow(int row, float x = 8) {
        Frame(EMPTY_SPOT);
        Click(Spot("Final Scene", row, x));
    }
    // The two 100 x 50 buttons share the last row.
    void ClickButton(int column) {
        Frame(EMPTY_SPOT);
        const ImVec2 rowStart = Spot("Final Scene", scene.rollercoaster ? BUTTONS : COASTER_CAM, 0);
        Click({rowStart.x + 50 + column * (100 + ImGui::GetStyle().ItemSpacing.x),
               rowStart.y - ImGui::GetFrameHeight() / 2 + 25});
    }
    // Clicks an input field of "Hermite Point Info" (its text is selected) and types text, then Enter.
    void Type(int row, const std::string& text) {
        Click(Spot("Hermite Point Info", row, 40));
        for (char c : text) gui.Io().AddInputCharacter(static_cast<unsigned>(c));
        Frame(EMPTY_SPOT);
        gui.SetKey(GLFW_KEY_ENTER, true);
        Frame(EMPTY_SPOT);
        gui.SetKey(GLFW_KEY_ENTER, false);
        Frame(EMPTY_SPOT);
    }

    // Presses and releases each character's key, one frame each, as a keyboard does: the key is down and the
    // character typed. Letters, digits and Space have the GLFW code of their upper-case ASCII character.
    void PressKeys(const std::string& text) {
        for (char c : text) {
            const int key = std::toupper(static_cast<unsigned char>(c));
            gui.SetKey(key, true);
            gui.Io().AddInputCharacter(static_cast<unsigned>(c));
            Frame(EMPTY_SPOT);
            gui.SetKey(key, false);
            Frame(EMPTY_SPOT);
        }
    }

    bool steer = false;  // frames run the camera and light control first, as the program's do
    HeadlessGui gui;
    FinalScene scene;
    Camera savedCamera;
    Light savedLight;
};
}  // namespace

TEST_F(FinalPanel, CheckboxesFlipTheirSwitches) {
    ClickRow(FOG);
    ClickRow(TOON);
    ClickRow(STOP_TIME);
    EXPECT_TRUE(scene.fog);
    EXPECT_TRUE(scene.toon);
    EXPECT_TRUE(scene.stopTime);
    ClickRow(FOG);
    EXPECT_FALSE(scene.fog);
}

TEST_F(FinalPanel, MovingTimeSpeedRestartsTheDay) {
    scene.time = 42;
    ClickRow(TIME_SPEED, 100);
    EXPECT_GT(scene.timeSpeed, 1);
    EXPECT_EQ(scene.time, 0);

    scene.time = 42;  // the same value again is no change
    ClickRow(TIME_SPEED, 100);
    EXPECT_EQ(scene.time, 42);
}

TEST_F(FinalPanel, RollercoasterEitherWayPutsTheTrainBackInTheStation) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        scene.carIndex = 4000;
        scene.speed = 1.7;
        scene.showPoints = true;
        scene.showTrack = false;
        ClickRow(ROLLERCOASTER);
        EXPECT_EQ(scene.rollercoaster, on);
        EXPECT_EQ(scene.carIndex, 30);
        EXPECT_EQ(scene.speed, 0);
        EXPECT_FALSE(scene.showPoints);
        EXPECT_TRUE(scene.showTrack);
    }
}

TEST_F(FinalPanel, CoasterWidgetsShowOnlyWithTheRollercoaster) {
    ClickRow(COASTER_CAM);  // nothing there yet: the click lands on "Reset"'s row or empty space
    EXPECT_FALSE(scene.coasterCam);
    scene.rollercoaster = true;
    Frame(EMPTY_SPOT);
    ClickRow(SHOW_POINTS);
    ClickRow(SHOW_TRACK);
    EXPECT_TRUE(scene.showPoints);
    EXPECT_FALSE(scene.showTrack);
}

TEST_F(FinalPanel, UntickingCoasterCamPutsTheCameraBack) {
    scene.rollercoaster = true;
    Frame(EMPTY_SPOT);
    ClickRow(COASTER_CAM);
    ASSERT_TRUE(scene.coasterCam);
    camera.position = {3, 4, 5};
    camera.front = {1, 0, 0};
    camera.yaw = 12;
    ClickRow(COASTER_CAM);  // ticking leaves the camera to the next update; unticking resets it
    EXPECT_FALSE(scene.coasterCam);
    ExpectVecNear(camera.position, {0, 0, 20}, 0);
    ExpectVecNear(camera.front, {0, 0, -1}, 0);
    EXPECT_EQ(camera.yaw, 270);
    EXPECT_EQ(camera.pitch, 0);
}

TEST_F(FinalPanel, ResetReturnsCameraLightTimeAndSwitchesButNotCoasterCam) {
    scene.rollercoaster = scene.coasterCam = scene.fog = scene.toon = scene.stopTime = scene.showPoints = true;
    scene.showTrack = false;
    scene.time = 99;
    scene.timeSpeed = 30;
    scene.carIndex = 500;
    scene.speed = 2;
    scene.progress = 0.25;
    const ScrambledCameraAndLight scrambled;
    Frame(EMPTY_SPOT);
    ClickButton(0);
    ExpectCameraReset();
    ExpectLightReset(FINAL_LIGHT);
    EXPECT_EQ(scene.time, 0);
    EXPECT_EQ(scene.timeSpeed, 1);
    EXPECT_FALSE(scene.fog || scene.toon || scene.stopTime || scene.showPoints || scene.rollercoaster);
    EXPECT_TRUE(scene.showTrack);
    EXPECT_EQ(scene.carIndex, 30);
    EXPECT_EQ(scene.speed, 0);
    EXPECT_TRUE(scene.coasterCam);
    EXPECT_EQ(scene.progress, 0.25);
}

TEST_F(FinalPanel, CoasterResetPutsTheTrainBackAndLeavesTheRest) {
    scene.rollercoaster = scene.showPoints = scene.fog = true;
    scene.carIndex = 500;
    scene.speed = 2;
    scene.time = 7;
    Frame(EMPTY_SPOT);
    ClickButton(1);
    EXPECT_EQ(scene.carIndex, 30);
    EXPECT_EQ(scene.speed, 0);
    EXPECT_FALSE(scene.showPoints);
    EXPECT_TRUE(scene.showTrack);
    EXPECT_TRUE(scene.rollercoaster && scene.fog);
    EXPECT_EQ(scene.time, 7);
}

TEST_F(FinalPanel, HermitePointInfoShowsOnlyWithASelection) {
    EXPECT_EQ(ImGui::FindWindowByName("Hermite Point Info"), nullptr);
    scene.selectedPoint = &scene.trackPoints.at(3);
    Frame(EMPTY_SPOT);
    const ImGuiWindow* window = ImGui::FindWindowByName("Hermite Point Info");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Active);
    scene.selectedPoint = nullptr;
    Frame(EMPTY_SPOT);
    EXPECT_FALSE(window->Active);
}

TEST_F(FinalPanel, HermitePointInfoEditsPositionTangentAndAngle) {
    TrackPoint& point = scene.trackPoints.at(3);
    scene.selectedPoint = &point;
    Frame(EMPTY_SPOT);
    // Row 0 names the point; the fields follow.
    Type(2, "25.5");  // "Y Axis"
    Type(6, "-3");    // "Z Tangent"
    Type(7, "0.25");  // "Angle"
    ExpectVecNear(point.marker.position, {20, 25.5f, 5}, 0);
    ExpectVecNear(point.tangent, {5, 0, -3}, 0);
    EXPECT_EQ(point.angle, 0.25f);

    // The track follows at its next sampling.
    scene.SampleTrack();
    bool reachesNewHeight = false;
    for (const TrackSample& sample : scene.samples)
        if (sample.from == &scene.trackPoints.at(2) && sample.t == 1.0f) reachesNewHeight = sample.position.y == 25.5f;
    EXPECT_TRUE(reachesNewHeight);
}

// "Save Track" and "Load Track" through the panel: a save and a load give the edited track back; a bad file
// leaves the track as it is and says why under the buttons.
TEST_F(FinalPanel, SaveTrackAndLoadTrackKeepEditsAndABadFileChangesNothing) {
    EXPECT_EQ(scene.trackFile, "track.json") << "the default: in the working folder";
    TempFolder folder;
    scene.trackFile = folder.File("track.json");
    scene.rollercoaster = true;
    const auto frame = [this] { RunFrame(); };
    TrackPoint& point = scene.trackPoints.at(14);
    point.marker.position.y = 9;
    point.angle = -0.0f;
    gui.ClickWidget(frame, "Final Scene", "Save Track");
    EXPECT_EQ(scene.trackFileStatus.line, "Saved " + scene.trackFile);
    EXPECT_FALSE(scene.trackFileStatus.failed);

    point.marker.position.y = 100;
    point.angle = 1;
    gui.ClickWidget(frame, "Final Scene", "Load Track");
    EXPECT_EQ(point.marker.position.y, 9);
    EXPECT_TRUE(std::signbit(point.angle) && point.angle == 0) << "negative zero comes back";
    EXPECT_EQ(scene.trackFileStatus.line, "Loaded " + scene.trackFile);

    const std::string saved = ReadText(scene.trackFile);
    folder.Write("track.json", saved.substr(0, saved.size() / 2));
    point.marker.position.y = 100;
    const std::vector<TrackRow> before = scene.TrackRows();
    gui.ClickWidget(frame, "Final Scene", "Load Track");
    EXPECT_EQ(point.marker.position.y, 100);
    EXPECT_EQ(scene.TrackRows().size(), before.size());
    EXPECT_TRUE(scene.trackFileStatus.failed);
    EXPECT_EQ(scene.trackFileStatus.line.rfind(scene.trackFile + ": is not valid JSON: parse error at line", 0), 0u)
        << scene.trackFileStatus.line;
}

// Every hostile file through "Load Track": the track stays, one short status line says why, the frame renders.
TEST_F(FinalPanel, HostileFilesThroughLoadTrackLeaveTheTrackAndOneShortLine) {
    TempFolder folder;
    scene.trackFile = folder.File("track.json");
    scene.rollercoaster = true;
    const auto frame = [this] { RunFrame(); };
    gui.ClickWidget(frame, "Final Scene", "Save Track");
    const std::string valid = ReadText(scene.trackFile);
    scene.trackPoints.at(3).marker.position.y = 42;
    for (const HostileDocument& hostile : HostileDocuments(valid)) {
        folder.Write("track.json", hostile.text);
        gui.ClickWidget(frame, "Final Scene", "Load Track");
        EXPECT_EQ(scene.trackPoints.at(3).marker.position.y, 42) << hostile.name;
        EXPECT_TRUE(scene.trackFileStatus.failed) << hostile.name;
        const std::string& line = scene.trackFileStatus.line;
        EXPECT_NE(line.find(hostile.refusal), std::string::npos) << hostile.name << ": " << line;
        EXPECT_LE(line.size(), MAX_MESSAGE_BYTES) << hostile.name;
    }
}

// What is typed into a point field goes to the field only: the letters that fly the camera (the light, in
// light mode) and the Space that toggles mouse look leave both where they were. Once Enter closes the field,
// the same keys steer again.
TEST_F(FinalPanel, TypingIntoAPointFieldSteersNothing) {
    steer = true;
    for (const bool lightMode : {false, true}) {
        SCOPED_TRACE(lightMode ? "light mode" : "camera");
        camera = Camera(nullptr, 1.25f);
        light = Light();
        shadowScene.lightMode = lightMode;
        scene.selectedPoint = &scene.trackPoints.at(3);
        Frame(EMPTY_SPOT);
        const Vec3 cameraAt = camera.position;
        const Vec3 lightAt = light.position;

        Click(Spot("Hermite Point Info", 1, 40));  // "Y Axis"
        ASSERT_TRUE(ImGui::GetIO().WantTextInput);
        PressKeys("wasdqe 1e30");
        ExpectVecNear(camera.position, cameraAt, 0);
        ExpectVecNear(light.position, lightAt, 0);
        EXPECT_FALSE(camera.followMouse);

        gui.SetKey(GLFW_KEY_ENTER, true);
        Frame(EMPTY_SPOT);
        gui.SetKey(GLFW_KEY_ENTER, false);
        Frame(EMPTY_SPOT);
        Frame(EMPTY_SPOT);  // the GUI learns in one frame that the field let go, and tells in the next
        EXPECT_FALSE(ImGui::GetIO().WantTextInput);
        PressKeys("w");
        const Vec3& steered = lightMode ? light.position : camera.position;
        EXPECT_NE(steered.z, (lightMode ? lightAt : cameraAt).z) << "W steers once the field is closed";
    }
    shadowScene.lightMode = false;
}

TEST_F(FinalPanel, TurningTheCoasterOffOrResettingItClosesHermitePointInfo) {
    struct Case {
        const char* name;
        bool rollercoaster;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"Rollercoaster off", true, [&] { ClickRow(ROLLERCOASTER); }},
        {"Rollercoaster on", false, [&] { ClickRow(ROLLERCOASTER); }},
        {"Coaster Reset", true, [&] { ClickButton(1); }},
        {"Reset", true, [&] { ClickButton(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.rollercoaster = c.rollercoaster;
        scene.showPoints = c.rollercoaster;
        scene.selectedPoint = &scene.trackPoints.at(12);
        Frame(EMPTY_SPOT);
        c.press();
        EXPECT_EQ(scene.selectedPoint, nullptr);
        Frame(EMPTY_SPOT);
        const ImGuiWindow* window = ImGui::FindWindowByName("Hermite Point Info");
        EXPECT_TRUE(window == nullptr || !window->Active) << "the window is gone";
    }
}

TEST_F(FinalPanel, FinalSceneWindowFitsItsWidgetsWithAndWithoutTheCoaster) {
    for (bool coaster : {false, true, false}) {
        SCOPED_TRACE(coaster);
        scene.rollercoaster = coaster;
        Frame(EMPTY_SPOT);
        Frame(EMPTY_SPOT);  // an auto-sized window takes its new size in the frame after a change
        const ImGuiWindow* window = ImGui::FindWindowByName("Final Scene");
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->ScrollbarX || window->ScrollbarY);
        const ImVec2 padding = ImGui::GetStyle().WindowPadding;
        EXPECT_LE(window->ContentSize.x + 2 * padding.x, window->Size.x) << "a label is cut";
        EXPECT_LE(window->ContentSize.y + 2 * padding.y, window->Size.y - window->TitleBarHeight());
        EXPECT_LE(window->Pos.x + window->Size.x, 1000) << "beyond the window's right edge";
    }
}
