// The final scene's shadow map is bound, on the unit its programs read it from, for every draw of the colour
// pass that reads it (terrain, grass and rails), and for none of the depth pass, which draws into it. A draw
// without it shades the whole scene as lit or as in shadow; only a reference image would show that otherwise.
// The draw calls are watched from here: this file defines the GL entry points the program's draws go through,
// and passes each call on to the driver.
#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/scene_table.hpp"
#include "app/start_up.hpp"
#include "objects/render_object.hpp"
#include "scenes/final/final_scene.hpp"
#include "support/gl_context.hpp"
#include "support/headless_gui.hpp"

namespace {
// Runs before each watched draw while a test sets it.
std::function<void()> beforeDraw;

template <typename Function>
Function Driver(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Kept aside while a test puts its watchers in GLEW's table.
PFNGLMULTIDRAWELEMENTSPROC driverMultiDrawElements = nullptr;
PFNGLDRAWELEMENTSINSTANCEDPROC driverDrawElementsInstanced = nullptr;

void WatchedMultiDrawElements(GLenum mode, const GLsizei* count, GLenum type, const void* const* indices,
                                         GLsizei drawCount) {
    if (beforeDraw) beforeDraw();
    driverMultiDrawElements(mode, count, type, indices, drawCount);
}

void WatchedDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                             GLsizei instances) {
    if (beforeDraw) beforeDraw();
    driverDrawElementsInstanced(mode, count, type, indices, instances);
}
}  // namespace

// The GL 1.1 entry points are linked, not looked up: these definitions stand in for the driver's in this test
// program and pass every call on.
extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static const auto driver = Driver<void(*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    if (beforeDraw) beforeDraw();
    driver(mode, count, type, indices);
}

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static const auto driver = Driver<void(*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    if (beforeDraw) beforeDraw();
    driver(mode, first, count);
}

namespace {
// What one draw reading "depthMap" had bound on that sampler's unit, and where it drew.
struct DepthMapRead {
    GLint program;
    GLint bound;
    GLint drawFramebuffer;
};

GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void RecordDepthMapRead(std::vector<DepthMapRead>& reads) {
    const GLint program = Integer(GL_CURRENT_PROGRAM);
    if (program == 0) return;
    const GLint location = glGetUniformLocation(static_cast<GLuint>(program), "depthMap");
    if (location < 0) return;
    GLint unit = 0;
    glGetUniformiv(static_cast<GLuint>(program), location, &unit);
    const GLint active = Integer(GL_ACTIVE_TEXTURE);
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    const GLint bound = Integer(GL_TEXTURE_BINDING_2D);
    glActiveTexture(static_cast<GLenum>(active));
    reads.push_back({program, bound, Integer(GL_DRAW_FRAMEBUFFER_BINDING)});
}

class FinalSceneShadowBinding : public GlTest {
protected:
    void SetUpGl() override {
        ResetObjects();
        finalScene = FinalScene();
        StartRendering(Window(), 1000, 800);
        SwitchScene(SceneButton::Final);
        finalScene.rollercoaster = true;  // the rails read the map too
        finalScene.coasterCam = finalScene.showPoints = finalScene.fog = finalScene.toon = false;
        driverMultiDrawElements = glMultiDrawElements;
        driverDrawElementsInstanced = glDrawElementsInstanced;
        glMultiDrawElements = WatchedMultiDrawElements;
        glDrawElementsInstanced = WatchedDrawElementsInstanced;
    }
    void TearDownGl() override {
        beforeDraw = nullptr;
        glMultiDrawElements = driverMultiDrawElements;
        glDrawElementsInstanced = driverDrawElementsInstanced;
    }

    void Frame() {
        gui.NewFrame();
        finalScene.Update();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        finalScene.Draw();
        gui.EndFrame();
        glFinish();
    }

    HeadlessGui gui;
};
}  // namespace

TEST_F(FinalSceneShadowBinding, EveryColourPassDrawThatReadsTheMapHasItBound) {
    Frame();  // the first frame places the light
    std::vector<DepthMapRead> reads;
    beforeDraw = [&reads] { RecordDepthMapRead(reads); };
    Frame();
    beforeDraw = nullptr;
    const GLint map = static_cast<GLint>(finalScene.depthTexture);
    const GLint mapFramebuffer = static_cast<GLint>(finalScene.depthFramebuffer);
    int colourPassReads = 0;
    std::vector<GLint> programs;
    for (const DepthMapRead& read : reads) {
        if (read.drawFramebuffer == mapFramebuffer) {
            EXPECT_NE(read.bound, map) << "program " << read.program << " samples the map it draws into";
            continue;
        }
        ++colourPassReads;
        EXPECT_EQ(read.bound, map) << "program " << read.program << " reads the shadow map without it bound";
        if (std::find(programs.begin(), programs.end(), read.program) == programs.end())
            programs.push_back(read.program);
    }
    EXPECT_GT(colourPassReads, 0);
    EXPECT_GE(programs.size(), 2u) << "the ground's and the rails' programs both read the map";
}
