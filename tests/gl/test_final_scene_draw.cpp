// The final scene's passes rendered for real: every pass runs without a GL error, the depth pass writes the
// terrain's depth where the terrain is, the sky follows the day cycle, the moon keeps the night readable,
// "Toon" bands the ground, the selected track point stands out and "Show detail levels" tints the coarse
// blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/scene_table.hpp"
#include "app/start_up.hpp"
#include "core/camera.hpp"
#include "objects/render_object.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/final/final_scene.hpp"
#include "support/gl_context.hpp"
#include "support/headless_gui.hpp"
#include "support/offscreen_target.hpp"

namespace {
constexpr float NOON = 0;
constexpr float LOW_SUN = 153.0f;     // a = 1.53: the sun 2.3 degrees above the horizon
constexpr float MIDNIGHT = 314.159f;  // a = pi: c = -1
constexpr int WIDTH = 1000;
constexpr int HEIGHT = 800;

class FinalSceneDraw : public GlTest {
protected:
    void SetUpGl() override {
        ResetObjects();
        finalScene = FinalScene();
        StartRendering(Window(), WIDTH, HEIGHT);  // as the program starts; ../Shader from the build directory
        SwitchScene(SceneButton::Final);
        finalScene.rollercoaster = finalScene.coasterCam = finalScene.showPoints = false;
        finalScene.fog = finalScene.toon = false;
        finalScene.stopTime = true;  // the day stands still at the time a test sets
        finalScene.savings = &savings;
    }

    void TearDownGl() override { finalScene.savings = &ALL_SAVINGS; }

    // One frame as the program runs it: the light's frustum from its field of view (the light control does it
    // before every update), update, frame clear, both passes and the panels.
    void Frame(float time) {
        finalScene.time = time;
        gui.NewFrame();
        light.UpdateFrustumBounds();
        finalScene.Update();
        const GLfloat black[4] = {0, 0, 0, 1};
        const GLfloat farDepth = 1;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearBufferfv(GL_COLOR, 0, black);
        glClearBufferfv(GL_DEPTH, 0, &farDepth);
        finalScene.Draw();
        gui.EndFrame();
        glFinish();
    }

    // Three frames at the day time (the light follows the day one frame late, the sun's and the moon's
    // matrices one more) with the train held on one place, then the window's RGBA pixels.
    std::vector<unsigned char> SettledPicture(float time, int32_t carIndex) {
        finalScene.carIndex = carIndex;
        finalScene.progress = 0;
        finalScene.speed = 0.5;
        for (int frame = 0; frame < 3; ++frame) Frame(time);
        std::vector<unsigned char> rgba(WIDTH * HEIGHT * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    static std::vector<unsigned char> WindowPixel(int x, int y) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return ReadRgbaPixels(x, y, 1, 1);
    }

    // Brightness (the mean of red, green and blue, 0 to 255) of every pixel of the window's lower half,
    // where the start view shows the meadow and the lake.
    static std::vector<float> LowerHalfBrightness() {
        std::vector<unsigned char> rgba(WIDTH * HEIGHT / 2 * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, WIDTH, HEIGHT / 2, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<float> brightness;
        for (size_t p = 0; p < rgba.size(); p += 4) brightness.push_back((rgba[p] + rgba[p + 1] + rgba[p + 2]) / 3.0f);
        return brightness;
    }

    static float Mean(const std::vector<float>& values) {
        double sum = 0;
        for (float v : values) sum += v;
        return static_cast<float>(sum / values.size());
    }

    // The depth map on a coarse grid of texels (every 32nd row and column).
    static std::vector<float> DepthSamples(int step = 32) {
        const int side = finalScene.depthMapWidth;
        std::vector<float> row(side), samples;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, finalScene.depthFramebuffer);
        for (int y = step / 2; y < side; y += step) {
            glReadPixels(0, y, side, 1, GL_DEPTH_COMPONENT, GL_FLOAT, row.data());
            for (int x = step / 2; x < side; x += step) samples.push_back(row[x]);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return samples;
    }

    HeadlessGui gui;
    FinalSceneSavings savings;  // what a test turns off to compare pictures
};
}  // namespace

TEST_F(FinalSceneDraw, EveryPassDrawsWithoutAGlError) {
    struct Setting {
        const char* name;
        bool rollercoaster, showPoints, fog, toon, coasterCam;
        float time;
    };
    const Setting settings[] = {
        {"terrain, sun, moon, water", false, false, false, false, false, NOON},
        {"roller coaster with markers at a low sun", true, true, false, false, false, LOW_SUN},
        {"fog, toon and the coaster camera at night", true, false, true, true, true, MIDNIGHT},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        finalScene.rollercoaster = s.rollercoaster;
        finalScene.showPoints = s.showPoints;
        finalScene.fog = s.fog;
        finalScene.toon = s.toon;
        finalScene.coasterCam = s.coasterCam;
        Frame(s.time);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(FinalSceneDraw, SkyFollowsTheDayFactor) {
    // The top middle of the window shows only sky from the start view.
    Frame(NOON);
    const std::vector<unsigned char> noon = WindowPixel(500, 795);
    EXPECT_NEAR(noon[0], 0, 1);
    EXPECT_NEAR(noon[1], 0.7 * 255, 1.5);
    EXPECT_NEAR(noon[2], 0.9 * 255, 1.5);

    Frame(MIDNIGHT);
    const std::vector<unsigned char> midnight = WindowPixel(500, 795);
    EXPECT_EQ(midnight[0] + midnight[1] + midnight[2], 0) << "c = -1 clears to black";
}

TEST_F(FinalSceneDraw, DepthPassWritesTheTerrainWhereItStands) {
    // A low sun leaves the far sides of the hills and bumps facing away from it: those faces cast the
    // terrain's shadows and are what the terrain writes into the map. The light's matrices follow the sun
    // one frame late.
    Frame(LOW_SUN);
    Frame(LOW_SUN);
    const Mat4 lightToWorld = Inverse(light.mvp);
    const int side = finalScene.depthMapWidth;
    const int step = 32;
    int written = 0, outsideTerrain = 0;
    const std::vector<float> depth = DepthSamples(step);
    for (size_t k = 0; k < depth.size(); ++k) {
        if (depth[k] >= 1.0f) continue;
        ++written;
        const int column = static_cast<int>(k % (side / step)), row = static_cast<int>(k / (side / step));
        const Vec4 ndc{(column * step + step / 2 + 0.5f) / side * 2 - 1, (row * step + step / 2 + 0.5f) / side * 2 - 1,
                       depth[k] * 2 - 1, 1};
        const Vec4 p = Multiply(lightToWorld, ndc);
        const float height = p.y / p.w;  // in world units (the light's matrix scales by 10)
        if (height < -6 || height > 5) ++outsideTerrain;
    }
    EXPECT_GT(written, static_cast<int>(depth.size()) / 20) << "hardly any terrain in the map";
    EXPECT_EQ(outsideTerrain, 0) << "depth written away from the terrain's heights";

    // Under a sun straight overhead no terrain face turns away from it; the track above it is in the map.
    finalScene.rollercoaster = true;
    Frame(NOON);
    int track = 0;
    for (float d : DepthSamples(8)) track += d < 1.0f;
    EXPECT_GT(track, 0);
}

TEST_F(FinalSceneDraw, MoonlightKeepsTheNightReadableAndTheDayAsBright) {
    // The light follows the day one frame late: two frames at each time.
    Frame(MIDNIGHT);
    Frame(MIDNIGHT);
    const std::vector<float> night = LowerHalfBrightness();
    EXPECT_GE(Mean(night), 20.0f) << "the moonlit meadow and lake average at least 20 of 255";
    // Not one flat tone either: grass blades, shore and water differ.
    float darkest = 255, brightest = 0;
    for (float v : night) darkest = std::min(darkest, v), brightest = std::max(brightest, v);
    EXPECT_GT(brightest - darkest, 20.0f);

    Frame(NOON);
    Frame(NOON);
    EXPECT_GT(Mean(LowerHalfBrightness()), 2.5f * Mean(night)) << "noon stays far brighter than the night";
}

TEST_F(FinalSceneDraw, ToonSnapsTheGroundToAFewBrightnessLevels) {
    // With "Toon" every ground pixel takes one of five levels, evenly spaced in the square root of its
    // grey-weighted brightness; only the water, blended over the ground, falls between them. A smooth image
    // lands near a level by chance only.
    auto shareOnLevels = []() {
        std::vector<unsigned char> rgba(WIDTH * HEIGHT / 2 * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, WIDTH, HEIGHT / 2, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int on = 0;
        for (size_t p = 0; p < rgba.size(); p += 4) {
            const float grey = (0.3f * rgba[p] + 0.59f * rgba[p + 1] + 0.11f * rgba[p + 2]) / 255.0f;
            const float level = std::sqrt(grey) * 5.0f - 0.5f;  // a whole number on a level
            on += std::fabs(level - std::round(level)) < 0.08f;
        }
        return static_cast<float>(on) / static_cast<float>(rgba.size() / 4);
    };
    Frame(NOON);
    Frame(NOON);
    const float smooth = shareOnLevels();
    finalScene.toon = true;
    Frame(NOON);
    const float toon = shareOnLevels();
    EXPECT_GT(toon, 0.75f) << "toon bands";
    EXPECT_LT(smooth, 0.3f) << "without toon";
}

TEST_F(FinalSceneDraw, TheSelectedTrackPointIsMarkedInItsOwnColour) {
    // Every marker in view is the markers' cyan but the selected one, which is orange. Markers behind rails
    // or pillars show those instead: what counts is that no other marker is orange and several are cyan.
    finalScene.rollercoaster = finalScene.showPoints = true;
    finalScene.selectedPoint = &finalScene.trackPoints.at(20);  // in front of the start view
    // Orange: red over green over blue, each well apart (a red rail has hardly more green than blue).
    auto isOrange = [](const std::vector<unsigned char>& c) {
        return c[0] * 2 > c[1] * 3 && c[1] > 2 * c[2];
    };
    auto isCyan = [](const std::vector<unsigned char>& c) {
        return c[1] * 2 > c[0] * 3 && c[2] * 2 > c[0] * 3;
    };
    // The window pixel at a marker's centre, or nothing when the marker is out of view.
    auto centre = [](const TrackPoint& point, std::vector<unsigned char>& colour) {
        const Vec3 p = point.marker.position;
        const Vec4 clip = Multiply(camera.mvp, Vec4{p.x, p.y, p.z, 1});
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * WIDTH);
        const int y = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * HEIGHT);
        if (clip.w <= 0 || x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) return false;
        colour = WindowPixel(x, y);
        return true;
    };
    for (const TrackPoint* selected : {&finalScene.trackPoints.at(20), static_cast<TrackPoint*>(nullptr)}) {
        SCOPED_TRACE(selected ? "point 21 selected" : "nothing selected");
        finalScene.selectedPoint = const_cast<TrackPoint*>(selected);
        Frame(NOON);
        Frame(NOON);  // the first frame of a fresh context misses the draws after the terrain
        int orange = 0, cyan = 0;
        std::vector<unsigned char> colour;
        for (const auto& entry : finalScene.trackPoints) {
            if (!centre(entry.second, colour)) continue;
            if (&entry.second == selected) {
                EXPECT_TRUE(isOrange(colour))
                    << int(colour[0]) << " " << int(colour[1]) << " " << int(colour[2]);
                continue;
            }
            orange += isOrange(colour);
            cyan += isCyan(colour);
        }
        EXPECT_EQ(orange, 0) << "only the selected marker is orange";
        EXPECT_GE(cyan, 3);
    }
    finalScene.rollercoaster = finalScene.showPoints = false;
}

TEST_F(FinalSceneDraw, DrawingOnlyTheTerrainInViewChangesNoPixel) {
    // Each pass hands the renderer only the quads that can show. Whatever it leaves out must not have touched a
    // pixel: not a blade leaning into the view from beside it, not a shadow cast from outside it, under a high
    // or a grazing sun, by day or night, from the start place, from above, from the terrain's edge and from the
    // coaster.
    struct View {
        const char* name;
        Vec3 position, front;
        float time;
        bool coaster;
    };
    const View views[] = {
        {"start view at noon", {0, 0, 20}, {0, 0, -1}, NOON, false},
        {"over the hills at a low sun", {-300, 60, 150}, Normalize(Vec3{1, -0.3f, -0.6f}), LOW_SUN, false},
        {"looking down at mid-morning", {50, 250, 0}, Normalize(Vec3{0.2f, -1, -0.3f}), 60.0f, false},
        {"from the terrain's edge, outward", {600, 20, -350}, {1, 0, 0}, 120.0f, false},
        {"the coaster camera at night", {0, 0, 20}, {0, 0, -1}, MIDNIGHT, true},
    };
    auto picture = [this](const View& view, bool cull) {
        camera.position = view.position;
        camera.front = view.front;
        finalScene.rollercoaster = finalScene.coasterCam = view.coaster;
        savings.cullTerrain = cull;
        savings.detailByDistance = false;  // coarse blocks change the picture a little: compared below
        return SettledPicture(view.time, 1000);  // the same train ride for both pictures
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        const std::vector<unsigned char> whole = picture(view, false);
        const std::vector<unsigned char> culled = picture(view, true);
        size_t differing = 0;
        for (size_t p = 0; p < whole.size(); p += 4)
            differing += whole[p] != culled[p] || whole[p + 1] != culled[p + 1] || whole[p + 2] != culled[p + 2];
        EXPECT_EQ(differing, 0u);
    }

    // And it does leave most of the grid out from the start place: the quads behind and beside the eye.
    camera.position = {0, 0, 20};
    camera.front = {0, 0, -1};
    finalScene.rollercoaster = finalScene.coasterCam = false;
    Frame(NOON);
    constexpr uint32_t side = IMAGE_SIZE - 1;
    for (const TerrainReach& reach : {GroundReach(), WaterReach(), ShadowCasterReach(light.front)}) {
        uint32_t quads = 0;
        for (const IndexSpan& span : TerrainSpansInView(objects[TERRAIN_OBJECT].model, camera.mvp, reach, side))
            quads += span.count / INDICES_PER_QUAD;
        EXPECT_GT(quads, 0u);
        EXPECT_LT(quads, side * side / 2);
    }
}

TEST_F(FinalSceneDraw, DetailByDistanceKeepsTheLook) {
    // Blocks far from the eye drawn with every 2nd, 4th, ... vertex, the ground's and the water's, against the
    // whole grid at full detail, and against the water alone at full detail: no
    // more pixels may differ than the reference images allow (a channel off by more than 8 of 255 on at most
    // 0.5 % of the pixels), from the start place, high over the hills, at the horizon, at night and on the ride.
    struct View {
        const char* name;
        Vec3 position, front;
        float time;
        bool coaster;
    };
    const View views[] = {
        {"start view at noon", {0, 0, 20}, {0, 0, -1}, NOON, false},
        {"high over the hills at a low sun", {-300, 120, 150}, Normalize(Vec3{1, -0.4f, -0.6f}), LOW_SUN, false},
        {"at the horizon", {0, 5, 400}, {0, 0, -1}, 30.0f, false},
        {"at night", {100, 30, 200}, Normalize(Vec3{-0.5f, -0.1f, -1}), MIDNIGHT, false},
        {"the coaster camera", {0, 0, 20}, {0, 0, -1}, 40.0f, true},
    };
    auto picture = [this](const View& view, bool detail, bool water = true) {
        camera.position = view.position;
        camera.front = view.front;
        finalScene.rollercoaster = finalScene.coasterCam = view.coaster;
        savings.detailByDistance = detail;
        savings.waterByDistance = water;
        return SettledPicture(view.time, 1000);
    };
    auto differingShare = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        size_t differing = 0;
        for (size_t p = 0; p < a.size(); p += 4)
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(int(a[p + channel]) - int(b[p + channel])) > 8) {
                    ++differing;
                    break;
                }
        return static_cast<double>(differing) / (WIDTH * HEIGHT);
    };
    auto patches = [](PassKind pass) { return finalScene.terrainPatches[static_cast<int>(pass)]; };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        const std::vector<unsigned char> full = picture(view, false);
        const uint32_t fullPatches = patches(PassKind::Colour), fullWater = patches(PassKind::Water);
        const std::vector<unsigned char> coarse = picture(view, true);
        const uint32_t coarsePatches = patches(PassKind::Colour), coarseWater = patches(PassKind::Water);
        const double share = differingShare(full, coarse);
        std::printf("[ detail   ] %s: %.3f %% of the pixels differ; terrain patches %u at full detail, %u by distance;"
                    " water %u and %u\n", view.name, 100 * share, fullPatches, coarsePatches, fullWater, coarseWater);
        EXPECT_LE(share, 0.005);
        EXPECT_LE(coarsePatches, fullPatches);
        EXPECT_LE(coarseWater, fullWater);
        // The water alone at full detail over the ground at its levels: what the water's levels change.
        const double waterShare = differingShare(picture(view, true, false), coarse);
        std::printf("[ detail   ] %s: the water's levels change %.3f %% of the pixels\n", view.name, 100 * waterShare);
        EXPECT_LE(waterShare, 0.005);
    }
}

TEST_F(FinalSceneDraw, ShowDetailLevelsTintsTheCoarseBlocksOnly) {
    // High over the hills most of the ground is coarse: ticked, the box tints a large share of the picture,
    // each tinted pixel warmer (more red than blue) than before. With every block at full detail the same
    // box changes no pixel: the grid's own triangles read as level 0.
    camera.position = {-300, 120, 150};
    camera.front = Normalize(Vec3{1, -0.4f, -0.6f});
    auto picture = [this](bool detail, bool show) {
        savings.detailByDistance = detail;
        finalScene.showDetailLevels = show;
        return SettledPicture(NOON, 1000);
    };
    const std::vector<unsigned char> plain = picture(true, false);
    const std::vector<unsigned char> tinted = picture(true, true);
    size_t changed = 0, warmer = 0;
    for (size_t p = 0; p < plain.size(); p += 4) {
        bool differs = false;
        for (int channel = 0; channel < 3; ++channel)
            differs |= std::abs(int(plain[p + channel]) - int(tinted[p + channel])) > 8;
        if (!differs) continue;
        ++changed;
        warmer += int(tinted[p]) - int(tinted[p + 2]) > int(plain[p]) - int(plain[p + 2]);
    }
    const double share = static_cast<double>(changed) / (WIDTH * HEIGHT);
    std::printf("[ levels   ] %.1f %% of the pixels tinted, %zu of %zu warmer\n", 100 * share, warmer, changed);
    EXPECT_GT(share, 0.2);
    EXPECT_EQ(warmer, changed);

    EXPECT_EQ(picture(false, true), picture(false, false));
}

TEST_F(FinalSceneDraw, TheBatchedCoasterDrawsTheSamePixelsAsOneDrawPerPiece) {
    // Rails from one kept buffer, pillars and cars instanced, against a draw with its own upload for every
    // rail piece, pillar and car: the same frame, the same pixels, in the shadow map too (a low sun throws
    // the track's shadow across the meadow). The coaster camera's ride and the start view both show rails.
    struct View {
        const char* name;
        bool coasterCam, toon;
        float time;
    };
    const View views[] = {{"start view, low sun", false, false, LOW_SUN}, {"on the ride with toon", true, true, NOON}};
    auto picture = [this](const View& view, bool coaster, bool batch) {
        camera.position = {0, 0, 20};
        camera.front = {0, 0, -1};
        finalScene.rollercoaster = coaster;
        finalScene.coasterCam = view.coasterCam;
        finalScene.toon = view.toon;
        savings.batchCoaster = batch;
        return SettledPicture(view.time, 2000);
    };
    auto differing = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        size_t count = 0;
        for (size_t p = 0; p < a.size(); p += 4) count += a[p] != b[p] || a[p + 1] != b[p + 1] || a[p + 2] != b[p + 2];
        return count;
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        const std::vector<unsigned char> perPiece = picture(view, true, false);
        const std::vector<unsigned char> batched = picture(view, true, true);
        EXPECT_EQ(differing(perPiece, batched), 0u);
        if (!view.coasterCam) {  // the coaster covers a good part of the start view
            EXPECT_GT(differing(picture(view, false, true), batched), static_cast<size_t>(WIDTH * HEIGHT / 20));
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FinalSceneDraw, EachLatestSavingTurnedOffDrawsTheSamePixels) {
    // The eye and the moon handed over once per draw against worked out by every pixel, the coaster's passes
    // drawing only what can show (the depth pass building positions only) against everything, the noise
    // images kept against filled every frame: the same frame, the same pixels. The views show the water's sun
    // glint, the moon's glint at night, the sun's disc, the rails in the light and in the coaster's shadow.
    struct View {
        const char* name;
        Vec3 position, front;
        float time;
        bool coaster, coasterCam;
    };
    const View views[] = {
        {"start view with the coaster at noon", {0, 0, 20}, {0, 0, -1}, NOON, true, false},
        {"the lake, the coaster and the moon at night", {100, 30, 200}, Normalize(Vec3{-0.5f, -0.1f, -1}), MIDNIGHT,
         true, false},
        {"the sun's disc over the coaster, low sun", {0, 40, 300}, Normalize(Vec3{0, 0.05f, -1}), LOW_SUN, true, false},
        {"on the ride", {0, 0, 20}, {0, 0, -1}, 40.0f, true, true},
    };
    // The eye worked out on the CPU, in double precision, and by the GPU's own matrix inverse can part in the
    // last bit of a float: a highlight may then round a channel the other way on a pixel or two. The rails'
    // faces away from the light can cover a texel on a tube's outline that the faces toward it leave: a few
    // shadow-edge pixels turn lit or shaded.
    struct Saving {
        const char* name;
        std::function<void(bool)> set;
        int differingPixels;  // how many pixels may differ
        int largest;          // and by how many levels
    };
    FinalSceneSavings& s = savings;
    const Saving latest[] = {
        {"constants once per draw", [&s](bool on) { s.constantsPerDraw = on; }, 4, 1},
        {"the coaster's lean passes", [&s](bool on) { s.leanCoaster = on; }, 0, 0},
        {"the rails' faces toward the light", [&s](bool on) { s.railFacesTowardLight = on; }, 60, 255},
        {"noise images kept", [&s](bool on) { s.cacheNoiseImages = on; }, 0, 0},
    };
    auto picture = [this](const View& view) {
        camera.position = view.position;
        camera.front = view.front;
        finalScene.rollercoaster = view.coaster;
        finalScene.coasterCam = view.coasterCam;
        return SettledPicture(view.time, 2000);
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        for (const Saving& saving : latest) {
            SCOPED_TRACE(saving.name);
            saving.set(false);
            const std::vector<unsigned char> off = picture(view);
            saving.set(true);
            const std::vector<unsigned char> on = picture(view);
            int differing = 0, largest = 0;
            for (size_t p = 0; p < off.size(); p += 4) {
                int most = 0;
                for (int channel = 0; channel < 3; ++channel)
                    most = std::max(most, std::abs(int(off[p + channel]) - int(on[p + channel])));
                differing += most > 0;
                largest = std::max(largest, most);
            }
            std::printf("[ savings  ] %s, %s: %d pixels differ, by up to %d\n", view.name, saving.name, differing, largest);
            EXPECT_LE(differing, saving.differingPixels);
            EXPECT_LE(largest, saving.largest);
        }
    }

    // And the lean passes do leave rail pieces out: from the start view most of the track is behind or beside
    // the camera, and under a high sun only what stands over the ground in view can shadow it.
    camera.position = {0, 0, 20};
    camera.front = {0, 0, -1};
    finalScene.rollercoaster = true;
    finalScene.coasterCam = false;
    savings.leanCoaster = false;
    SettledPicture(NOON, 2000);
    const uint32_t allPieces = finalScene.railPieces[1];
    EXPECT_EQ(finalScene.railPieces[0], allPieces);
    savings.leanCoaster = true;
    SettledPicture(NOON, 2000);
    std::printf("[ coaster  ] rail pieces: %u in all, %u in the shadow pass, %u in the visible pass\n", allPieces,
                finalScene.railPieces[0], finalScene.railPieces[1]);
    EXPECT_LT(finalScene.railPieces[0], allPieces);
    EXPECT_LT(finalScene.railPieces[1], allPieces);
    EXPECT_GT(finalScene.railPieces[1], 0u);
    finalScene.rollercoaster = finalScene.coasterCam = false;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
