// The shadow map against the driver: sizes, formats, border depth read back through a sampler, the state
// left behind, objects built once, and the way back from a size the driver refuses.
#include <gtest/gtest.h>
#include <imgui.h>

#include <stdexcept>
#include <string>

#include "core/camera.hpp"
#include "render/light.hpp"
#include "scenes/shadow/shadow_scene.hpp"
#include "support/gl_context.hpp"
#include "support/gl_error_expectations.hpp"
#include "support/headless_gui.hpp"

namespace {
// Checks what the scene's shadow map creation leaves in the driver, by changing the scene's public
// settings, creating the map and querying the GL objects by name. The base fixture owns the scene
// and the query helpers, and the panel fixture adds a headless GUI so that the same scene is
// changed through clicks. A small compute program reads depth back, for the one property that is
// checked by its effect on sampling. The helpers read the scene's texture and framebuffer names at
// the moment of the call, so they describe the latest creation. Several tests spoil the GL
// bindings just before creating, so that the state checked afterwards must come from the creation
// itself.
class ShadowMapTest : public GlTest {
protected:
    ShadowScene scene;

    // A GL query that fails writes nothing, so the -1 survives and shows up as a mismatch instead
    // of a chance match.
    GLint TextureLevel(GLenum parameter) const {
        GLint value = -1;
        glGetTextureLevelParameteriv(scene.depthTexture, 0, parameter, &value);
        return value;
    }

    GLint TextureParameter(GLenum parameter) const {
        GLint value = -1;
        glGetTextureParameteriv(scene.depthTexture, parameter, &value);
        return value;
    }

    static GLint Integer(GLenum name) {
        GLint value = -1;
        glGetIntegerv(name, &value);
        return value;
    }

    // Some other framebuffer and texture unit, as a scene's draw could leave them.
    static void DisturbState() {
        // One framebuffer name serves all calls. Generating it only reserves the name; the bind
        // below makes the object. With unit 3 active, a creation that bound its texture without
        // selecting unit 0 first would fail the state check.
        static GLuint other = 0;
        if (other == 0) glGenFramebuffers(1, &other);
        glBindFramebuffer(GL_FRAMEBUFFER, other);
        glActiveTexture(GL_TEXTURE3);
    }

    void ExpectStateAfterCreation() const {
        EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING), 0);
        EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
        // This binding is reported for the active unit only, so together with the check above it
        // says that the new depth texture sits on unit 0.
        EXPECT_EQ(static_cast<GLuint>(Integer(GL_TEXTURE_BINDING_2D)), scene.depthTexture);
    }

    GLenum FramebufferStatus() const { return glCheckNamedFramebufferStatus(scene.framebuffer, GL_FRAMEBUFFER); }
};

// Drives the real "Shadow Modeling" window: finds a widget by hovering, then clicks it.
class ShadowPanelTest : public ShadowMapTest {
protected:
    // One whole GUI frame. The panels act on clicks while they are drawn, so a re-creation started
    // by a widget runs inside DrawPanels, between NewFrame and EndFrame.
    void PanelFrame() {
        gui.NewFrame();
        scene.DrawPanels();
        gui.EndFrame();
    }

    void Click(const char* window, const char* label, int item = -1) {
        gui.ClickWidget([this] { PanelFrame(); }, window, label, item);
    }

    // As a member of the derived fixture it is constructed after the scene and destroyed before
    // it.
    HeadlessGui gui;
};

// Samples the depth texture on unit 0 through a plain sampler2D at a few coordinates (compute stage).
class DepthSampler {
public:
    DepthSampler() {
        const char* source =
            "#version 450 core\n"
            "layout(local_size_x = 1) in;\n"
            "layout(binding = 0) uniform sampler2D depthMap;\n"
            "layout(std430, binding = 0) buffer Result { float depth[3]; };\n"
            "void main() {\n"
            "    depth[0] = texture(depthMap, vec2(0.5, 0.5)).r;\n"
            "    depth[1] = texture(depthMap, vec2(1.5, 0.5)).r;\n"
            "    depth[2] = texture(depthMap, vec2(-0.25, -0.75)).r;\n"
            "}\n";
        const GLuint shader = glCreateShader(GL_COMPUTE_SHADER);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        program = glCreateProgram();
        glAttachShader(program, shader);
        glLinkProgram(program);
        // The shader is only marked for deletion here; it lives on while attached and goes with
        // the program.
        glDeleteShader(shader);
        glCreateBuffers(1, &buffer);
        // Under std430 a float array is packed at 4 bytes per element, so these 12 bytes match the
        // C++ float[3]. Under std140 each element would take 16.
        glNamedBufferStorage(buffer, 3 * sizeof(float), nullptr, GL_DYNAMIC_STORAGE_BIT);
    }
    ~DepthSampler() {
        glDeleteProgram(program);
        glDeleteBuffers(1, &buffer);
    }

    // Depth at the centre, then at two points outside the map.
    void Sample(GLuint texture, float result[3]) const {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUseProgram(program);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, buffer);
        glDispatchCompute(1, 1, 1);
        // Makes the shader's writes visible to the buffer read below; without it the read could
        // return old contents.
        glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
        glGetNamedBufferSubData(buffer, 0, 3 * sizeof(float), result);
        glUseProgram(0);
    }

private:
    GLuint program = 0;
    GLuint buffer = 0;
};
}  // namespace

TEST_F(ShadowMapTest, SizeFollowsTheResolutionItemAtBothEnds) {
    // The pairs fit 64 << item: item 0 gives 64 and item 7 gives 64 * 128 = 8192.
    for (const auto& c : {std::pair<int32_t, int32_t>{0, 64}, {7, 8192}}) {
        scene.shadowResolution = c.first;
        DisturbState();
        scene.CreateShadowMap();
        EXPECT_EQ(scene.mapWidth, c.second);
        EXPECT_EQ(scene.mapHeight, c.second);
        EXPECT_EQ(TextureLevel(GL_TEXTURE_WIDTH), c.second);
        EXPECT_EQ(TextureLevel(GL_TEXTURE_HEIGHT), c.second);
        EXPECT_EQ(FramebufferStatus(), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        ExpectStateAfterCreation();
    }
}

TEST_F(ShadowMapTest, EachDepthFormatIsImmutableNearestUncomparedAndDepthOnly) {
    // Both tables are indexed by depthComponent, so their order must follow the scene's: 0 is 32
    // bits, 1 is 24, 2 is 16.
    const GLenum formats[3] = {GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT16};
    const GLint depthBits[3] = {32, 24, 16};
    scene.shadowResolution = 2;
    for (int32_t component = 0; component < 3; ++component) {
        SCOPED_TRACE("depth component " + std::to_string(component));
        scene.depthComponent = component;
        DisturbState();
        scene.CreateShadowMap();
        EXPECT_EQ(static_cast<GLenum>(TextureLevel(GL_TEXTURE_INTERNAL_FORMAT)), formats[component]);
        EXPECT_EQ(TextureLevel(GL_TEXTURE_DEPTH_SIZE), depthBits[component]);
        EXPECT_EQ(TextureParameter(GL_TEXTURE_IMMUTABLE_FORMAT), GL_TRUE);
        EXPECT_EQ(TextureParameter(GL_TEXTURE_IMMUTABLE_LEVELS), 1);
        EXPECT_EQ(TextureParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
        EXPECT_EQ(TextureParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
        EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_BORDER);
        EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_BORDER);
        // With comparison on, reading the map through a plain sampler2D would be undefined.
        EXPECT_EQ(TextureParameter(GL_TEXTURE_COMPARE_MODE), GL_NONE);
        // GL_NONE is 0, so drawBuffer starts at -1 to keep a failed query from passing. The
        // attachment can start at 0 because no texture has that name.
        GLint attached = 0, drawBuffer = -1;
        glGetNamedFramebufferAttachmentParameteriv(scene.framebuffer, GL_DEPTH_ATTACHMENT,
                                                   GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
        // The draw buffer query answers for the bound framebuffer, hence the bind. Binding 0 again
        // afterwards matters, since ExpectStateAfterCreation expects it.
        glBindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer);
        glGetIntegerv(GL_DRAW_BUFFER0, &drawBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        EXPECT_EQ(static_cast<GLuint>(attached), scene.depthTexture);
        EXPECT_EQ(drawBuffer, GL_NONE);
        EXPECT_EQ(FramebufferStatus(), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        ExpectStateAfterCreation();
    }
}

TEST_F(ShadowMapTest, EveryComboCombinationIsComplete) {
    for (int32_t resolution = 0; resolution < SHADOW_RESOLUTION_COUNT; ++resolution) {
        for (int32_t component = 0; component < 3; ++component) {
            for (LightingType type : {LightingType::Border, LightingType::Open}) {
                scene.shadowResolution = resolution;
                scene.depthComponent = component;
                scene.lightingType = type;
                ASSERT_NO_THROW(scene.CreateShadowMap()) << resolution << " " << component << " " << static_cast<int>(type);
                EXPECT_EQ(FramebufferStatus(), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
            }
        }
    }
    // GL keeps an error flag until it is read, so one check after the loops covers the
    // combinations before it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShadowMapTest, OutsideTheMapTheSamplerReadsTheBorderDepth) {
    const DepthSampler sampler;
    scene.shadowResolution = 0;
    // Depth 0 is the nearest value, so Border makes everything outside the map count as shadowed;
    // depth 1 is the farthest, so Open makes it lit.
    for (const auto& c : {std::pair<LightingType, float>{LightingType::Border, 0.0f}, {LightingType::Open, 1.0f}}) {
        scene.lightingType = c.first;
        scene.CreateShadowMap();
        // Differs from both border depths, so a read outside the map that wrongly returned map
        // contents would be noticed. The centre gets a tolerance for fixed-point rounding, while 0
        // and 1 are stored exactly.
        const float inside = 0.375f;
        glClearTexImage(scene.depthTexture, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &inside);
        float depth[3] = {-1, -1, -1};
        sampler.Sample(scene.depthTexture, depth);
        EXPECT_NEAR(depth[0], inside, 1e-6) << "lighting type " << static_cast<int>(c.first);
        EXPECT_EQ(depth[1], c.second) << "lighting type " << static_cast<int>(c.first);
        EXPECT_EQ(depth[2], c.second) << "lighting type " << static_cast<int>(c.first);
    }
}

TEST_F(ShadowMapTest, ObjectsAreBuiltOnceAcrossCreations) {
    scene.shadowResolution = 0;
    scene.CreateShadowMap();
    ASSERT_TRUE(scene.objectsBuilt);
    // A copy of the pointers: equality after the second creation means the very same objects in
    // the same order, not just equal ones.
    const std::vector<RenderObject*> first = scene.sceneObjects;
    ASSERT_EQ(first.size(), 8u);
    // Saved because the scene's field changes with the next creation. The check below also relies
    // on the new texture getting a different name, as a reused one would still count as a texture.
    const GLuint firstTexture = scene.depthTexture;
    scene.CreateShadowMap();
    EXPECT_EQ(scene.sceneObjects, first);
    EXPECT_FALSE(glIsTexture(firstTexture));  // replaced even with unchanged settings
}

TEST_F(ShadowMapTest, ARefusedSizeThrowsWithTheWindowFramebufferBound) {
    scene.shadowResolution = 9;  // 32768 texels: above this driver's GL_MAX_TEXTURE_SIZE
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    ASSERT_GT(ShadowMapSize(scene.shadowResolution), maxSize);
    DisturbState();
    ExpectedGlErrors refused;  // the driver says why it refuses the size
    try {
        scene.CreateShadowMap();
        FAIL() << "no error for a refused size";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "framebuffer not complete");
    }
    EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING), 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    EXPECT_FALSE(refused.messages.empty());
}

TEST_F(ShadowMapTest, APanelReCreationTheDriverRefusesReturnsToTheLastSettingsThatWorked) {
    scene.lightingType = LightingType::Open;
    scene.depthComponent = 2;
    scene.shadowResolution = 3;
    scene.RecreateShadowMap();
    scene.lightingType = LightingType::Border;
    scene.depthComponent = 0;
    scene.shadowResolution = 9;

    ExpectedGlErrors refused;
    testing::internal::CaptureStdout();
    ASSERT_NO_THROW(scene.RecreateShadowMap());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "framebuffer not complete\n");
    while (glGetError() != GL_NO_ERROR) {
    }
    EXPECT_FALSE(refused.messages.empty());

    EXPECT_EQ(scene.lightingType, LightingType::Open);
    EXPECT_EQ(scene.depthComponent, 2);
    EXPECT_EQ(scene.shadowResolution, 3);
    EXPECT_EQ(scene.mapWidth, 512);
    EXPECT_EQ(TextureLevel(GL_TEXTURE_WIDTH), 512);
    EXPECT_EQ(static_cast<GLenum>(TextureLevel(GL_TEXTURE_INTERNAL_FORMAT)),
              static_cast<GLenum>(GL_DEPTH_COMPONENT16));
    EXPECT_EQ(FramebufferStatus(), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    ExpectStateAfterCreation();
}

TEST_F(ShadowPanelTest, PickingTheChosenResolutionAgainStillReCreatesTheMap) {
    scene.shadowResolution = 1;
    scene.CreateShadowMap();
    const GLuint before = scene.depthTexture;
    Click("Shadow Modeling", "Shadow Resolution");
    // ImGui draws an open combo's list in a popup window of this name, so the first click has to
    // open it before an entry can be picked.
    Click("##Combo_00", "128", 1);
    EXPECT_EQ(scene.shadowResolution, 1);
    EXPECT_FALSE(glIsTexture(before)) << "the combo's pick replaced nothing";
    EXPECT_EQ(TextureLevel(GL_TEXTURE_WIDTH), 128);
    ExpectStateAfterCreation();
}

TEST_F(ShadowPanelTest, ResetReturnsToTheStartSettingsAndReCreatesTheMapAtOnce) {
    // Each value set here differs from its start value, so a setting that Reset skipped would show
    // below. The light and camera are globals outside the scene, and Reset has to cover them as
    // well.
    scene.lightingType = LightingType::Open;
    scene.depthComponent = 2;
    scene.shadowResolution = 1;
    scene.CreateShadowMap();
    scene.showLightMap = scene.showFrustum = scene.lightMode = true;
    light.position = {5, 5, 5};
    camera.position = {1, 2, 3};

    Click("Shadow Modeling", "Reset");

    EXPECT_FALSE(scene.showLightMap || scene.showFrustum || scene.lightMode);
    // The start size is item 6, 64 << 6 = 4096. No CreateShadowMap call follows the click, so the
    // new map can only come from the button.
    EXPECT_EQ(scene.mapWidth, 4096);
    EXPECT_EQ(TextureLevel(GL_TEXTURE_WIDTH), 4096);
    EXPECT_EQ(static_cast<GLenum>(TextureLevel(GL_TEXTURE_INTERNAL_FORMAT)), static_cast<GLenum>(GL_DEPTH_COMPONENT32));
    GLfloat border[4] = {-1, -1, -1, -1};
    glGetTextureParameterfv(scene.depthTexture, GL_TEXTURE_BORDER_COLOR, border);
    // Sampling a depth texture takes the border value from the first component, so only that one
    // is checked.
    EXPECT_EQ(border[0], 0.0f) << "Border reads depth 0 outside the map";
    EXPECT_EQ(light.position.z, 0.0f);
    EXPECT_EQ(camera.position.z, 20.0f);
    ExpectStateAfterCreation();
}
