// The scenes' "Try" lists: every view is a reference-image case, names and captions fit the list, a pick by a
// setting reaches the application, and a scene's restore leaves nothing of a view behind.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "app/scene_table.hpp"
#include "core/camera.hpp"
#include "core/control_script.hpp"
#include "core/panel.hpp"
#include "core/try_views.hpp"
#include "core/view_steps.hpp"
#include "objects/render_object.hpp"
#include "render/light.hpp"
#include "scenes/curve/curve_scene.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/model/mesh_scene.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "scenes/shadow/shadow_scene.hpp"
#include "support/headless_gui.hpp"

namespace {
// The order matters: the stage file test pairs this array by index with its own array of scenes.
const SceneButton BUTTONS[] = {SceneButton::Model, SceneButton::Noise, SceneButton::Curve,
                               SceneButton::Shadow, SceneButton::Final};

// The reference cases that show a view, one "scene<TAB>view" per case, as golden.sh reads them.
std::set<std::string> GoldenViews() {
    // Runs the script and cuts the first column from each line, so "case<TAB>Noise<TAB>Wood" is
    // stored as "Noise<TAB>Wood". The set drops repeats, since several cases may show one view.
    std::set<std::string> views;
    FILE* listing = popen("bash '" VORLO_GOLDEN_SCRIPT "' views", "r");
    // A failed start gives the empty set, which the caller asserts against.
    if (listing == nullptr) return views;
    char line[512];
    while (std::fgets(line, sizeof line, listing) != nullptr) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const size_t tab = text.find('\t');
        // Lines without a tab are passed over.
        if (tab != std::string::npos) views.insert(text.substr(tab + 1));
    }
    pclose(listing);
    return views;
}
}  // namespace

TEST(TryViews, EveryViewIsAReferenceCaseWithANameASubjectAndOneCaptionLine) {
    const std::set<std::string> cases = GoldenViews();
    // Stops here when the script gave nothing; otherwise each view would be reported as missing
    // from the cases.
    ASSERT_FALSE(cases.empty()) << VORLO_GOLDEN_SCRIPT << " views";
    for (SceneButton button : BUTTONS) {
        const TryList& list = SceneTryList(button);
        const std::string scene = ButtonLabel(button);
        EXPECT_GE(list.views.size(), 3u) << scene;
        // The list opens over the scene's panels: a dozen rows at most.
        EXPECT_LE(list.views.size(), 12u) << scene;
        std::set<std::string> names;
        for (const TryView& view : list.views) {
            // insert reports false in second when the name is already in the set.
            EXPECT_TRUE(names.insert(view.name).second) << scene << ": \"" << view.name << "\" twice";
            // A pick by name ignores case, so a view called "reset" in any spelling would clash
            // with the list's own first item.
            EXPECT_STRCASENE(view.name, TRY_RESET) << scene;
            EXPECT_FALSE(view.settings.empty()) << view.name;
            EXPECT_FALSE(view.subject.label.empty() || view.subject.value.empty()) << view.name;
            // The subject turns the technique off: it differs from what the view sets it to.
            for (const ControlSetting& setting : view.settings) {
                // Only a setting of the same control is compared. With the view setting Loop to
                // on, a subject of Loop off passes and Loop on fails; a subject on another control
                // passes as it is.
                if (setting.label == view.subject.label) {
                    EXPECT_NE(setting.value, view.subject.value) << view.name << ": the subject is what the view sets";
                }
            }
            if (view.turn) {
                // The turn reaches an object the scene shows.
                const Camera cameraBefore = camera;
                const Light lightBefore = light;
                // The step that places the camera, the light and the turn is the last one. It runs
                // alone here, without the view's settings before it.
                ViewSteps(*SceneOf(button), view).back().run();
                EXPECT_TRUE(std::any_of(std::begin(objects), std::end(objects), [&](const RenderObject& object) {
                    return object.angles.x == view.turn->x && object.angles.y == view.turn->y &&
                           object.angles.z == view.turn->z;
                })) << view.name << ": its turn reached no object";
                // Objects, camera and light are shared by all scenes. Angles left behind could
                // satisfy the search above for a later view whose own turn reached nothing.
                ResetObjectRows(0, OBJECT_COUNT);
                camera = cameraBefore;
                light = lightBefore;
            }
            const std::string caption = view.caption;
            EXPECT_FALSE(caption.empty()) << view.name;
            EXPECT_EQ(caption.find('\n'), std::string::npos) << view.name;
            // Two lines of the narrowest main window hold about 64 characters.
            EXPECT_LE(caption.size(), 60u) << view.name << ": a caption is one short line";
            // The key has the form GoldenViews stores, so the button's label must match the
            // script's scene column exactly.
            EXPECT_EQ(cases.count(scene + "\t" + view.name), 1u)
                << scene << ": the view \"" << view.name << "\" is no reference case (tests/golden/cases.sh)";
        }
    }
}

// A view's code line names a stage file of a program the scene draws with it, so that the file opens beside it.
TEST(TryViews, AViewsStageFileIsAStageOfAProgramItsSceneDescribes) {
    // In the same order as BUTTONS, since index b below picks both the scene and its list.
    Scene* scenes[] = {&meshScene, &noiseScene, &curveScene, &shadowScene, &finalScene};
    int named = 0;
    for (int b = 0; b < 5; ++b) {
        for (const TryView& view : SceneTryList(BUTTONS[b]).views) {
            // The stage file is optional; views without one are not counted.
            if (!view.stageFile) continue;
            ++named;
            bool found = false;
            for (unsigned program = 0; program < PROGRAM_COUNT; ++program) {
                // A scene gives no purpose for a program it does not describe, and such a program
                // cannot vouch for the file.
                if (!scenes[b]->ProgramPurpose(static_cast<ProgramId>(program))) continue;
                // The program's files carry the shader folder in front, while the view holds only
                // the part after it.
                for (const std::string& file : ProgramStageFiles(program))
                    found = found || file == std::string(SHADER_FOLDER) + view.stageFile;
            }
            EXPECT_TRUE(found) << view.name << ": " << view.stageFile;
        }
    }
    // Keeps the test from passing with nothing checked, should the lists lose their stage files.
    EXPECT_GE(named, 10);
}

TEST(TryViews, FoundByNameInAnyCaseAndListedOneALineWithTheirCaptions) {
    const TryList& list = SceneTryList(SceneButton::Noise);
    const TryView* wood = FindTryView(list, "wOOD");
    ASSERT_NE(wood, nullptr);
    EXPECT_STREQ(wood->name, "Wood");
    // Wood is the second view, index 1, and Reset shifts each item by one.
    EXPECT_EQ(TryItemOf(list, *wood), 2);  // item 0 is "Reset"
    // Only the whole name matches: neither a beginning of it nor an empty text finds a view.
    EXPECT_EQ(FindTryView(list, "Woo"), nullptr);
    EXPECT_EQ(FindTryView(list, ""), nullptr);
    const std::string lines = TryViewLines(list);
    EXPECT_EQ(lines.rfind("  Marble: Noise bends", 0), 0u) << lines;
    EXPECT_NE(lines.find("\n  Wood: Rings"), std::string::npos) << lines;
    // Each view ends its line, the last one too, so line ends and views are equal in number.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), static_cast<long>(list.views.size()));
}

// "Try=Name" goes through the same path as every other setting; the list only records the pick, for the
// application to take after the frame.
TEST(TryViews, ASettingPicksAViewOrResetAndAWrongNameIsRejected) {
    HeadlessGui gui;
    TryList list{{{"One", "first", {"Loop", "off"}, {{"Loop", "on"}}},
                  {"Two", "second", {"Loop", "on"}, {{"Loop", "off"}}}}};
    // One complete frame with the list as its only control. The script's frame is closed after the
    // interface's, when the control has had its chance to take the setting.
    const auto frame = [&] {
        gui.NewFrame();
        ImGui::Begin("Window");
        DrawTryList(list);
        ImGui::End();
        gui.EndFrame();
        controlScript.EndFrame();
    };
    const struct {
        const char* value;
        int item;
    } picks[] = {{"two", 2}, {"One", 1}, {"Reset", 0}};
    for (const auto& pick : picks) {
        // The pick and the script are globals, so both are cleared for each round; a pick left
        // from the last round would hide one that was not recorded.
        pendingTryPick.reset();
        controlScript = ControlScript();
        controlScript.Load({{"Try", pick.value}});
        frame();
        ASSERT_TRUE(pendingTryPick.has_value()) << pick.value;
        // The pick refers to the list by address, so the list must outlive it. This list is local,
        // which is why the pick is reset before the test ends.
        EXPECT_EQ(pendingTryPick->list, &list);
        EXPECT_EQ(pendingTryPick->item, pick.item) << pick.value;
        EXPECT_FALSE(controlScript.Failed());
    }
    pendingTryPick.reset();
    controlScript = ControlScript();
    controlScript.Load({{"Try", "Three"}});
    frame();
    EXPECT_FALSE(pendingTryPick.has_value());
    EXPECT_TRUE(controlScript.Failed());
    // The report offers the accepted names, with Reset first as in the list.
    EXPECT_NE(controlScript.Report("Test").find("one of Reset, One, Two"), std::string::npos)
        << controlScript.Report("Test");
    // A setting after the pick waits for the next frame: the scene returns to its start at this one's end.
    pendingTryPick.reset();
    controlScript = ControlScript();
    controlScript.Load({{"Try", "One"}, {"Loop", "on"}});
    // Written out instead of calling frame(), because the window needs a second control that could
    // take the waiting setting.
    gui.NewFrame();
    ImGui::Begin("Window");
    DrawTryList(list);
    bool loop = false;
    PanelCheckbox("Loop", &loop);
    ImGui::End();
    gui.EndFrame();
    controlScript.EndFrame();
    ASSERT_TRUE(pendingTryPick.has_value());
    EXPECT_TRUE(pendingTryPick->bySetting);
    // The checkbox was drawn after the pick in this same frame and still did not receive its
    // value. Had it done so, the scene's return to its start would wipe the change out.
    EXPECT_FALSE(loop);
    // A held setting counts as pending, not as failed.
    EXPECT_TRUE(controlScript.HasPending());
    EXPECT_FALSE(controlScript.Failed());
    pendingTryPick.reset();
    // Drops the held Loop setting too, so the next frame runs with an empty script.
    controlScript = ControlScript();
    // Without a setting nothing is picked.
    frame();
    EXPECT_FALSE(pendingTryPick.has_value());
}

// The camera, the light and the turn come after the view's settings (a scene button among them may put the
// camera back at its start), as one step of the same list.
namespace {
// A scene that draws nothing and only records the angles it is handed, so the turn can be checked
// without any objects.
struct TurnedScene : Scene {
    void Update() override {}
    void Draw() override {}
    void TurnShownObject(Vec3 angles) override { turned = angles; }
    Vec3 turned{};
};
}  // namespace

TEST(TryViews, AViewPlacesTheCameraTheLightAndTheTurnAfterItsSettings) {
    TurnedScene scene;
    // After the settings come the stage file, the camera pose, the light pose and the turn. The
    // second view leaves them all out.
    TryList list{{{"Posed",
                   "posed",
                   {"Loop", "off"},
                   {{"Loop", "on"}},
                   nullptr,
                   ViewPose{{1, 2, 3}, 180, -30},
                   ViewPose{{4, 5, 6}, 90, -45},
                   Vec3{0.1f, 0.2f, 0.3f}},
                  {"Plain", "plain", {"Loop", "off"}, {{"Loop", "on"}}}}};
    const std::vector<ControlSetting> plain = ViewSteps(scene, list.views[1]);
    // With nothing to place, no step is added: one setting gives one step, and its run is empty.
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(plain[0].run);

    const std::vector<ControlSetting> steps = ViewSteps(scene, list.views[0]);
    // One setting plus a single step for all three placements.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].label, "Loop");
    ASSERT_TRUE(steps[1].run);
    const Camera cameraBefore = camera;
    const Light lightBefore = light;
    steps[1].run();
    EXPECT_EQ(camera.position.z, 3.0f);
    EXPECT_EQ(camera.yaw, 180.0f);
    EXPECT_EQ(camera.pitch, -30.0f);
    // The direction must follow the angles. Yaw 180 and pitch -30 give x = cos 180 * cos 30 =
    // -0.866 and y = sin -30 = -0.5.
    EXPECT_NEAR(camera.front.x, -0.866f, 1e-3);
    EXPECT_NEAR(camera.front.y, -0.5f, 1e-3);
    EXPECT_EQ(light.position.y, 5.0f);
    // Yaw 90 and pitch -45 give y = sin -45 = -0.707 and z = sin 90 * cos 45 = 0.707.
    EXPECT_NEAR(light.front.y, -0.707f, 1e-3);
    EXPECT_NEAR(light.front.z, 0.707f, 1e-3);
    EXPECT_EQ(scene.turned.z, 0.3f);
    // Both are globals that other tests read, so they go back as they were.
    camera = cameraBefore;
    light = lightBefore;
}

TEST(TryViews, RestoringTheModelSceneUndoesEveryViewSetting) {
    MeshScene scene;
    scene.shaderType = static_cast<int32_t>(ShaderType::Explode);
    scene.selected = 2;
    scene.gridMode = true;
    scene.explodeAmount = 0.4f;
    scene.windEffect = true;
    scene.levelInner = 4;
    scene.sphereMode = true;
    scene.fogColor[0] = 0.5f;
    objects[2].toon = objects[2].fog = true;
    objects[2].color = {0, 1, 0, 1};
    scene.RestoreStart();
    // The expected values come from a new scene, so a changed default needs no edit here.
    const MeshScene fresh;
    EXPECT_EQ(scene.shaderType, fresh.shaderType);
    EXPECT_EQ(scene.selected, fresh.selected);
    EXPECT_EQ(scene.gridMode, fresh.gridMode);
    EXPECT_EQ(scene.explodeAmount, fresh.explodeAmount);
    EXPECT_EQ(scene.windEffect, fresh.windEffect);
    EXPECT_EQ(scene.levelInner, fresh.levelInner);
    EXPECT_EQ(scene.sphereMode, fresh.sphereMode);
    EXPECT_EQ(scene.fogColor[0], 0.0f);
    EXPECT_FALSE(objects[2].toon);
    EXPECT_FALSE(objects[2].fog);
    EXPECT_EQ(objects[2].color.y, 1.0f);
    // The red part is the telling one: it was set to 0 above, while green was 1 already.
    EXPECT_EQ(objects[2].color.x, 1.0f);
}

TEST(TryViews, RestoringTheOtherScenesUndoesTheirViewsAndKeepsTheUsersWork) {
    NoiseScene noise;
    noise.imageTexture = 7;
    noise.noiseType = static_cast<int32_t>(NoiseType::Turbulence);
    noise.mapping = noise.terraceMode = true;
    noise.RestoreStart();
    EXPECT_EQ(noise.noiseType, static_cast<int32_t>(NoiseType::Value));
    EXPECT_FALSE(noise.mapping);
    EXPECT_FALSE(noise.terraceMode);
    EXPECT_EQ(noise.imageTexture, 7u) << "the texture is kept, not leaked";

    CurveScene curve;
    // Counted before the restore: the curve's points are the user's work and must survive it,
    // unlike the view's settings.
    const auto points = curve.hermitePoints.Count();
    curve.curveType = CurveType::CatmullRom;
    curve.loop = true;
    curve.lineCount = 3;
    curve.showVector = false;
    curve.RestoreStart();
    EXPECT_EQ(curve.curveType, CurveType::Hermite);
    EXPECT_FALSE(curve.loop);
    EXPECT_EQ(curve.lineCount, 20);
    EXPECT_TRUE(curve.showVector);
    EXPECT_EQ(curve.hermitePoints.Count(), points);

    FinalScene finalScn;
    finalScn.rollercoaster = finalScn.coasterCam = finalScn.showPoints = finalScn.toon = finalScn.fog = true;
    finalScn.timeSpeed = 50;
    finalScn.RestoreStart();
    // The whole expression is false only when each of the five switches is off again.
    EXPECT_FALSE(finalScn.rollercoaster || finalScn.coasterCam || finalScn.showPoints || finalScn.toon ||
                 finalScn.fog);
    EXPECT_EQ(finalScn.timeSpeed, 1);
}
