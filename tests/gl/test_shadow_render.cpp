// The shadow scene's passes rendered for real: a floor point behind the cube is darker than one in the open,
// the marker casts nothing, the border depth decides outside the light's view, the frustum outline shows,
// and degenerate light settings still draw without a crash. How it reads: lit, shadowed, turned away and
// outside the view are told apart, curved surfaces show no acne stripes, the light-map overlay spans the
// grey scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/start_up.hpp"
#include "core/camera.hpp"
#include "geometry/mesh_library.hpp"
#include "objects/draw_object.hpp"
#include "objects/render_object.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/shadow/shadow_scene.hpp"
#include "support/gl_context.hpp"
#include "support/offscreen_target.hpp"

namespace {
class ShadowRenderTest : public GlTest {
protected:
    void SetUpGl() override {
        ResetObjects();
        ResetMeshes();
        shadowScene = ShadowScene();
        shadowScene.shadowResolution = 4;  // 1024: enough for these distances, quick on a software driver
        StartRendering(Window(), 1000, 800);  // as the program starts; ../Shader from gl_run/ in the build directory
        // The light above and behind the cube at world (40, 0, 20), shining down and toward -z.
        light.directional = true;
        light.position = {40, 40, 60};
        light.front = {0, -1, -1};
        light.up = {0, 1, 0};
        light.UpdateFrustumBounds();
        // The camera in front of the cube, looking down at the floor where its shadow falls.
        camera.position = {40, 30, -20};
        camera.front = Normalize({0, -35, 34});
        camera.up = {0, 1, 0};
    }

    static void ClearWindow() {
        const GLfloat black[4] = {0, 0, 0, 1};
        const GLfloat farDepth = 1;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearBufferfv(GL_COLOR, 0, black);
        glClearBufferfv(GL_DEPTH, 0, &farDepth);
    }

    static void Render(bool frustum = false) {
        ClearWindow();
        shadowScene.Update();
        shadowScene.DrawShadowPass();
        shadowScene.DrawVisiblePass();
        if (frustum) light.DrawFrustum(shadowScene.lightMode ? light.mvp : camera.mvp);
        glFinish();
    }

    // Grey level of the window pixel where a world point (before the scale by 10) lands.
    static int GreyAt(Vec3 point) {
        const Vec4 clip = Multiply(camera.mvp, Vec4{point.x, point.y, point.z, 1});
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * 1000);
        const int y = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * 800);
        EXPECT_TRUE(x >= 0 && x < 1000 && y >= 0 && y < 800) << "point off screen";
        const Rgba c = ReadRgbaPixel(x, y);
        return (c.r + c.g + c.b) / 3;
    }

    static std::array<int, 3> ColourAt(Vec3 point) {
        const Vec4 clip = Multiply(camera.mvp, Vec4{point.x, point.y, point.z, 1});
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * 1000);
        const int y = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * 800);
        EXPECT_TRUE(x >= 0 && x < 1000 && y >= 0 && y < 800) << "point off screen";
        const Rgba c = ReadRgbaPixel(x, y);
        return {c.r, c.g, c.b};
    }

    // Grey levels of one window row from x0 to x1.
    static std::vector<int> GreyRow(int y, int x0, int x1) {
        const std::vector<unsigned char> rgba = ReadRgbaPixels(x0, y, x1 - x0, 1);
        std::vector<int> grey;
        for (size_t i = 0; i < rgba.size(); i += 4) grey.push_back((rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3);
        return grey;
    }

    // Window x of a world point (before the scale by 10) and its row.
    static std::pair<int, int> ScreenOf(Vec3 point) {
        const Vec4 clip = Multiply(camera.mvp, Vec4{point.x, point.y, point.z, 1});
        return {static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * 1000),
                static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * 800)};
    }

    static int WhitePixels() {
        const std::vector<unsigned char> rgba = ReadRgbaPixels(0, 0, 1000, 800);
        int count = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) count += rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255;
        return count;
    }

    // Floor points (the floor's top is y = -0.5): one the cube hides from the light, one in the open.
    const Vec3 behindCube{4, -0.5f, 1.4f};
    const Vec3 inTheOpen{2.5f, -0.5f, 1.4f};
};
}  // namespace

TEST_F(ShadowRenderTest, AFloorPointBehindTheCubeIsDarkerThanOneInTheOpen) {
    Render();
    const int shadowed = GreyAt(behindCube);
    const int open = GreyAt(inTheOpen);
    EXPECT_GT(open, 120);
    EXPECT_LT(shadowed * 2, open) << "shadowed " << shadowed << ", open " << open;

    // Without the shadow pass's depth there is nothing to be behind: the same point is lit.
    const float nothing = 1;
    glClearTexImage(shadowScene.depthTexture, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &nothing);
    shadowScene.DrawVisiblePass();
    glFinish();
    EXPECT_NEAR(GreyAt(behindCube), open, 4);
}

TEST_F(ShadowRenderTest, TheMarkerCastsNoShadow) {
    // Drawn into the map through the light's matrix, the marker (which ignores its model matrix) would
    // stand at the origin and shade the floor beside it, away from the light.
    light.position = {0, 40, -40};
    light.front = {0, -1, 1};
    camera.position = {30, 30, 30};
    camera.front = Normalize({-30, -35, -24});
    const Vec3 besideTheOrigin{0, -0.5f, 0.6f};
    Render();
    const int withoutMarker = GreyAt(besideTheOrigin);

    // The same frame with that fault made on purpose: the marker drawn into the map as well.
    RenderObject* marker = nullptr;
    for (RenderObject* object : shadowScene.sceneObjects)
        if (object->isLight) marker = object;
    ASSERT_NE(marker, nullptr);
    shadowScene.DrawShadowPass();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowScene.framebuffer);
    glViewport(0, 0, shadowScene.mapWidth, shadowScene.mapHeight);
    DrawObject(*marker, &light.mvp, DEPTH_FROM_LIGHT_PASS);
    ClearWindow();
    shadowScene.DrawVisiblePass();
    const int withMarker = GreyAt(besideTheOrigin);
    // Lit floor about 200, the marker's shadow about 77: each level well clear of the other's threshold.
    EXPECT_GT(withoutMarker, 150) << "with the marker drawn into the map: " << withMarker;
    EXPECT_LT(withMarker, 110) << "without the marker: " << withoutMarker;
}

TEST_F(ShadowRenderTest, OutsideTheLightsViewTheBorderDepthDecides) {
    const Vec3 outside{7.2f, -0.5f, 1.4f};  // off the side of the light's 45-degree view
    for (const auto& c : {std::pair<LightingType, bool>{LightingType::Border, false}, {LightingType::Open, true}}) {
        shadowScene.lightingType = c.first;
        shadowScene.CreateShadowMap();
        Render();
        if (c.second)
            EXPECT_GT(GreyAt(outside), 120) << "Open lights what the light does not see";
        else
            EXPECT_LT(GreyAt(outside), 60) << "Border shadows what the light does not see";
    }
    shadowScene.lightingType = LightingType::Border;
    shadowScene.CreateShadowMap();
}

TEST_F(ShadowRenderTest, TheFrustumOutlineIsDrawnInWhite) {
    camera.position = {0, 0, 20};  // behind the light, seeing its frustum from outside
    camera.front = {0, 0, -1};
    light.position = {0, 0, 0};
    light.front = {0, 0, -1};
    Render();
    EXPECT_EQ(WhitePixels(), 0);
    Render(true);
    EXPECT_GT(WhitePixels(), 200);

}

TEST_F(ShadowRenderTest, DegenerateLightSettingsStillDraw) {
    struct Case {
        const char* name;
        Vec3 front;
        float near, far, fov;
    };
    const Case cases[] = {
        {"zero direction", {0, 0, 0}, 2, 500, 0.7853975f},
        {"near beyond far", {0, 0, -1}, 100, 10, 0.7853975f},
        {"near equal to far", {0, 0, -1}, 50, 50, 0.7853975f},
        {"narrowest view", {0, 0, -1}, 2, 500, 0.19634938f},
        {"widest view", {0, 0, -1}, 2, 500, 2.3561925f},
    };
    shadowScene.showLightMap = true;
    shadowScene.showFrustum = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        light.position = {0, 0, 0};
        light.front = c.front;
        light.near = c.near;
        light.far = c.far;
        light.fov = c.fov;
        light.UpdateFrustumBounds();
        for (bool lightMode : {false, true}) {
            shadowScene.lightMode = lightMode;
            Render(true);
            shadowScene.DrawLightMap();
            glFinish();
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }
    shadowScene.lightMode = false;
    shadowScene.showLightMap = shadowScene.showFrustum = false;
}

TEST_F(ShadowRenderTest, BacklightLightsTheFacesTurnedAwayFromTheLight) {
    light.position = {0, 0, 0};
    light.front = {0, 0, -1};
    camera.position = {0, 20, 20};
    camera.front = {0, 0, 1};  // toward the wall, whose face looks back along -z, away from the light
    const Vec3 wall{0, 3, 10};
    int grey[2] = {};
    for (bool backlight : {false, true}) {
        shadowScene.backlight = backlight;
        Render();
        grey[backlight] = GreyAt(wall);
    }
    shadowScene.backlight = false;
    EXPECT_LT(grey[0], 60);
    EXPECT_GT(grey[1], grey[0] + 80) << "without " << grey[0] << ", with " << grey[1];
}

namespace {
int ColourDistance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Times the brightness along a row turns from rising to falling or back, ignoring steps of one level.
int DirectionChanges(const std::vector<int>& grey) {
    int changes = 0, last = 0;
    for (size_t i = 1; i < grey.size(); ++i) {
        const int step = grey[i] - grey[i - 1];
        if (std::abs(step) <= 1) continue;
        const int sign = step > 0 ? 1 : -1;
        if (last != 0 && sign != last) ++changes;
        last = sign;
    }
    return changes;
}
}  // namespace

TEST_F(ShadowRenderTest, TurnedAwayShadowedAndOutsideTheViewAreToldApart) {
    Render();
    const auto turnedAway = ColourAt({4, 0, 1.76f});  // the cube's face toward -z, away from the light
    const auto shadowed = ColourAt(behindCube);
    const auto outside = ColourAt({7.2f, -0.5f, 1.4f});  // off the side of the light's view ("Border")
    const auto lit = ColourAt(inTheOpen);
    EXPECT_GE(ColourDistance(turnedAway, shadowed), 24);
    EXPECT_GE(ColourDistance(turnedAway, outside), 24);
    EXPECT_GE(ColourDistance(shadowed, outside), 24);
    // A lit white floor is bright but not clipped to white.
    EXPECT_GT(lit[0], 150);
    EXPECT_LT(lit[0], 250);
}

// Seen from the side where they turn away from the light, curved surfaces shade smoothly: a row across
// them brightens or darkens steadily, with no alternating acne stripes, at the default offsets.
TEST_F(ShadowRenderTest, CurvedSurfacesShowNoAcneStripesWhereTheyTurnFromTheLight) {
    struct Case {
        const char* name;
        Vec3 lightPosition, lightFront, cameraPosition, target;
        Vec3 left, right;  // ends of the row, on the surface's outline
    };
    const Case cases[] = {
        {"cylinder", {-60, 60, -20}, {60, -40, 60}, {-10, 30, -50}, {0, 2, 4}, {-1, 2, 4}, {1, 2, 4}},
        {"sphere", {0, 80, -40}, {0, -80, -20}, {-40, 10, 40}, {-4, 0, 2}, {-4.25f, 0, 2}, {-3.75f, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        light.position = c.lightPosition;
        light.front = Normalize(c.lightFront);
        light.fov = 1.5f;
        light.UpdateFrustumBounds();
        camera.position = c.cameraPosition;
        camera.front = Normalize(10.0f * c.target - c.cameraPosition);
        Render();
        const auto [xLeft, y] = ScreenOf(c.left);
        const int xRight = ScreenOf(c.right).first;
        const int x0 = std::min(xLeft, xRight), x1 = std::max(xLeft, xRight);
        ASSERT_GT(x1 - x0, 40) << "the surface is too small on screen to judge";
        for (int row : {y - 6, y, y + 6}) {
            const std::vector<int> grey = GreyRow(row, x0 + 4, x1 - 4);
            EXPECT_LE(DirectionChanges(grey), 1) << "row " << row;
        }
    }
}

// The overlay shows the map's distances from black to light grey, whatever the light's planes: at the
// start settings and with the light close above the floor, the non-empty part spans half the grey scale.
TEST_F(ShadowRenderTest, TheLightMapOverlaySpansTheGreyScale) {
    struct Case {
        const char* name;
        Vec3 position, front;
        float near, far;
    };
    const Case cases[] = {
        {"start settings", {0, 0, 0}, {0, 0, -1}, 2, 500},
        {"light close above the floor", {0, 10, 0}, {0, -1, -1}, 2, 500},
        {"near plane at its maximum", {0, 150, 60}, {0, -1, -0.4f}, 100, 500},
        {"near and far planes at their minimum", {0, 0, 0}, {0, -1, -1}, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        light.position = c.position;
        light.front = Normalize(c.front);
        light.fov = 0.7853975f;
        light.near = c.near;
        light.far = c.far;
        light.UpdateFrustumBounds();
        Render();
        shadowScene.DrawLightMap();
        glFinish();
        int darkest = 255, brightest = 0;
        for (int y = 30; y < 250; y += 4)  // inside the 240-pixel square 20 pixels from the corner
            for (int grey : GreyRow(y, 750, 970)) {
                if (grey >= 250) continue;  // empty map: nothing within the far plane
                darkest = std::min(darkest, grey);
                brightest = std::max(brightest, grey);
            }
        EXPECT_GE(brightest - darkest, 128) << "darkest " << darkest << ", brightest " << brightest;
    }
    light.near = 2;
    light.far = 500;
}

TEST_F(ShadowRenderTest, LightAboveTheShapesShadowsTheShapesOnTheLitFloor) {
    // From anywhere, even steering the light, one press shows the shapes' shadows on a lit floor.
    shadowScene.lightMode = true;
    light.position = {0, 0, 0};
    light.fov = 0.3f;
    light.near = 50;
    camera.position = {7, -3, 90};
    shadowScene.PlaceLightAboveShapes();
    EXPECT_FALSE(shadowScene.lightMode);
    light.UpdateFrustumBounds();  // the frame's light control does this before the scene draws
    Render();

    // Where the ray from the light through a shape meets the floor, the floor is in shadow; as far from the
    // shape's foot on the light's side, it is lit.
    const Vec3 lamp = light.position * 0.1f;  // world units: the light's matrices scale by 10
    const float floorY = -0.5f;
    struct Shape {
        const char* name;
        Vec3 point;  // a point inside the shape
    };
    const Shape shapes[] = {
        {"cube", {4, 0, 2}}, {"sphere", {-4, 0, 2}}, {"icosahedron", {4, 0, -6}}, {"cylinder", {0, 2, 4}}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const Vec3 shadow = lamp + (shape.point - lamp) * ((lamp.y - floorY) / (lamp.y - shape.point.y));
        const Vec3 foot{shape.point.x, floorY, shape.point.z};
        const Vec3 open = foot + (foot - shadow);
        const int shadowGrey = GreyAt(shadow), openGrey = GreyAt(open);
        EXPECT_GT(openGrey, 150) << "the floor beside the shape is lit";
        EXPECT_LT(shadowGrey * 10, openGrey * 7) << "shadow " << shadowGrey << ", open floor " << openGrey;
    }
    light.near = 2;
    light.fov = QUARTER_PI;
}
