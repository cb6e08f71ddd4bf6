// The contract between the C++ side and the twelve real programs, seen through real frames of every scene:
// every uniform a program has active is set by the C++ side in the scenes that draw it (or, for a sampler, bound
// to its unit in the stage itself), and every name the C++ side sets is active in a program it is set on, or
// on the one list of names sent although no stage reads them. And the "Shaders" window's read-back shows the
// values the scene set.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/camera.hpp"
#include "core/control_script.hpp"
#include "objects/draw_object.hpp"
#include "objects/render_object.hpp"
#include "render/program_draws.hpp"
#include "render/shader_program_table.hpp"
#include "render/stage_source.hpp"
#include "render/uniform_set_log.hpp"
#include "render/uniform_values.hpp"
#include "scenes/final/final_scene.hpp"
#include "support/application_test.hpp"

namespace {
struct SceneCase {
    const char* what;
    SceneButton button;
    std::vector<ControlSetting> settings;
};

const SceneCase CASES[] = {
    {"Model", SceneButton::Model, {}},
    {"Model, toon and fog", SceneButton::Model, {{"Toon Shading", "on"}, {"Apply Fog", "on"}}},
    {"Model, Shrink", SceneButton::Model, {{"Shader Type", "Shrink"}}},
    {"Model, Bezier", SceneButton::Model, {{"Shader Type", "Bezier"}}},
    {"Model, Explode", SceneButton::Model, {{"Shader Type", "Explode"}}},
    {"Model, Tessellation", SceneButton::Model, {{"Shader Type", "Tessellation"}, {"Sphere Mode", "on"}}},
    {"Model, Grass", SceneButton::Model, {{"Shader Type", "Grass"}}},
    {"Noise", SceneButton::Noise, {}},
    {"Noise, mapped", SceneButton::Noise, {{"Mapping", "press"}}},
    {"Curve", SceneButton::Curve, {}},
    {"Shadow", SceneButton::Shadow, {{"Light Map", "on"}}},
    {"Shadow, light mode", SceneButton::Shadow, {{"Light Mode", "on"}, {"Backlight", "on"}}},
    {"Final", SceneButton::Final, {}},
    {"Final, coaster with points", SceneButton::Final, {{"Rollercoaster", "on"}, {"Show Points", "on"}}},
};

// "lights[0]" is the array "lights".
std::string BaseName(const std::string& name) {
    const size_t bracket = name.find('[');
    return bracket == std::string::npos ? name : name.substr(0, bracket);
}

// True when one of the program's stages gives the sampler its texture unit itself: layout(binding = N).
bool BoundInTheStage(unsigned program, const std::string& sampler) {
    const std::regex binding(R"(layout\s*\(\s*binding\s*=\s*\d+\s*\)\s*uniform\s+\w+\s+)" + sampler + R"(\s*;)");
    for (const std::string& file : ProgramStageFiles(program))
        if (std::regex_search(ReadStageSource(file).text, binding)) return true;
    return false;
}

class ShaderContractTest : public ApplicationTest {
protected:
    // Shows the case's scene with its settings applied, then records one whole frame.
    void RecordFrame(Application& app, const SceneCase& c) {
        app.SelectScene(c.button);
        controlScript.Load(c.settings);
        for (int frame = 0; frame < 10 && controlScript.HasPending(); ++frame) app.Frame();
        ASSERT_FALSE(controlScript.HasPending() || controlScript.Failed()) << controlScript.Report(c.what);
        app.Frame();  // the settings' effects settle (a panel acts after its scene has drawn)
        uniformSets.names.clear();
        uniformSets.recording = true;
        app.Frame();
        uniformSets.recording = false;
    }
};
}  // namespace

TEST_F(ShaderContractTest, EveryActiveUniformIsSetAndEverySetNameIsReadByAProgram) {
    Application& app = App();
    app.InitGui();
    workbench.shaders.visible = true;  // the draw log runs while the "Shaders" window is shown
    std::set<unsigned> drawnPrograms;
    std::map<std::string, bool> readWhereSet;  // every name set, and whether a program it was set on reads it
    for (const SceneCase& c : CASES) {
        SCOPED_TRACE(c.what);
        RecordFrame(app, c);
        ASSERT_FALSE(programDraws.Frame().empty());
        for (const ProgramDraws& drawn : programDraws.Frame()) {
            drawnPrograms.insert(drawn.program);
            const GLuint handle = shaderPrograms.GetHandle(drawn.program);
            const std::set<std::string>& set = uniformSets.names[handle];
            std::set<std::string> active;
            for (const UniformValue& value : ReadUniformValues(handle)) {
                const std::string name = BaseName(value.name);
                active.insert(name);
                const bool sampler = value.type.rfind("sampler", 0) == 0;
                if (set.count(name) || (sampler && BoundInTheStage(drawn.program, name))) continue;
                ADD_FAILURE() << ProgramName(drawn.program) << " reads \"" << name << "\" (" << value.type
                              << "), which nothing sets in " << c.what;
            }
            for (const std::string& name : set) readWhereSet[name] = readWhereSet[name] || active.count(name) > 0;
        }
    }
    EXPECT_EQ(drawnPrograms.size(), PROGRAM_COUNT) << "the cases draw every program of the table";

    const std::set<std::string> unread(std::begin(SENT_BUT_UNREAD_UNIFORMS), std::end(SENT_BUT_UNREAD_UNIFORMS));
    for (const auto& [name, read] : readWhereSet) {
        if (read)
            EXPECT_EQ(unread.count(name), 0u) << "\"" << name << "\" is read by a program: take it off the list";
        else
            EXPECT_EQ(unread.count(name), 1u) << "\"" << name << "\" is set, but no program it is set on reads it";
    }
    for (const std::string& name : unread) EXPECT_EQ(readWhereSet.count(name), 1u) << name << " is never set";
    app.Shutdown();
}

// What the "Shaders" window shows for a program is what the scene set on its last draw of the frame: in the
// final scene without the coaster, the Default program's last draw is the moon.
TEST_F(ShaderContractTest, TheValuesReadBackAreWhatTheSceneSet) {
    Application& app = App();
    app.InitGui();
    RecordFrame(app, {"Final", SceneButton::Final, {{"Stop Time", "on"}}});
    std::map<std::string, UniformValue> values;
    for (const UniformValue& value : ReadUniformValues(shaderPrograms.GetHandle(ProgramId::Default)))
        values[value.name] = value;
    const RenderObject& moon = objects[MOON_OBJECT];
    EXPECT_EQ(values["color"].type, "vec4");
    EXPECT_EQ(values["color"].floats, (std::vector<float>{MOON_COLOR.x, MOON_COLOR.y, MOON_COLOR.z, MOON_COLOR.w}));
    EXPECT_EQ(values["surface"].ints, (std::vector<int>{static_cast<int>(Surface::Moon)}));
    EXPECT_EQ(values["rotMat"].floats, std::vector<float>(moon.model.Data(), moon.model.Data() + 16));
    EXPECT_EQ(values["mvpMat"].floats, std::vector<float>(camera.mvp.Data(), camera.mvp.Data() + 16));
    EXPECT_EQ(values["mvpMat"].type, "mat4");
    EXPECT_EQ(UniformValueLines(values["mvpMat"]).size(), 4u) << "a line per column";
    app.Shutdown();
}

// The "Shaders" list: the programs of the frame in the order they first drew, with their draw counts; nothing is
// noted while the window is hidden.
TEST_F(ShaderContractTest, TheDrawLogNotesProgramsInFirstDrawnOrderOnlyWhileTheWindowIsShown) {
    Application& app = App();
    app.InitGui();
    RecordFrame(app, {"Final, coaster", SceneButton::Final, {{"Rollercoaster", "on"}}});
    EXPECT_TRUE(programDraws.Frame().empty()) << "noted with the window hidden";
    workbench.shaders.visible = true;
    app.Frame();
    std::vector<std::string> order;
    std::map<std::string, int> draws;
    for (const ProgramDraws& entry : programDraws.Frame()) {
        order.push_back(ProgramName(entry.program));
        draws[order.back()] = entry.draws;
    }
    // The shadow pass draws the ground, then the rails; the sun, the moon, pillars and cars come later.
    EXPECT_EQ(order, (std::vector<std::string>{"GrassFin", "Track", "Default"}));
    EXPECT_EQ(draws["GrassFin"], 3) << "shadow pass, ground, water";
    app.Shutdown();
}
