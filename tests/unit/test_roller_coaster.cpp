// The roller coaster: speed zones, the train's progress and index wrap, the cars' walk, banking, the ride-along
// camera, picking track points, and tracks broken by edits (empty segments, NaN, far-away points).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/scene_table.hpp"
#include "core/camera.hpp"
#include "geometry/mesh_library.hpp"
#include "render/light.hpp"
#include "scenes/final/final_scene.hpp"
#include "support/expect_math.hpp"
#include "support/headless_gui.hpp"

namespace {
class Coaster : public ::testing::Test {
protected:
    void SetUp() override {
        savedCamera = camera;
        scene.CreateTrack();
        n = static_cast<int32_t>(scene.samples.size());
    }
    void TearDown() override { camera = savedCamera; }

    // Puts the front of the train on `index` with no progress and runs one AdvanceTrain.
    double SpeedAfterOneFrame(int32_t index, double speed) {
        scene.carIndex = index;
        scene.progress = 0;
        scene.speed = speed;
        scene.AdvanceTrain();
        return scene.speed;
    }
    int32_t KeyOf(const TrackPoint* point) const {
        for (const auto& entry : scene.trackPoints)
            if (&entry.second == point) return entry.first;
        return -1;
    }

    FinalScene scene;
    int32_t n = 0;
    Camera savedCamera;
};
}  // namespace

// ---- speed zones ----------------------------------------------------------------------------------

TEST_F(Coaster, StationHoldsSpeedAtPointThreeWhateverItWas) {
    for (double before : {7.0, 0.0, -2.0, 0.3}) {
        SCOPED_TRACE(before);
        EXPECT_EQ(SpeedAfterOneFrame(100, before), 0.3);
        EXPECT_EQ(SpeedAfterOneFrame(scene.stationEnd - 1, before), 0.3);
    }
}

TEST_F(Coaster, BrakesTakeATenthOfSpeedFifthAtATimeThenHoldPointThree) {
    const double expected[] = {1.6, 1.28, 1.024, 0.8192, 0.65536, 0.524288, 0.3, 0.3, 0.3};
    double speed = 2;
    for (double e : expected) {
        speed = SpeedAfterOneFrame(scene.brakeStart + 1, speed);
        EXPECT_DOUBLE_EQ(speed, e);
    }
    // brakeStart itself still belongs to the ride.
    scene.referenceIndex = scene.brakeStart;
    EXPECT_DOUBLE_EQ(SpeedAfterOneFrame(scene.brakeStart, 2), 2 * 0.995);
}

TEST_F(Coaster, OnTheRideSlopeChangesSpeedAndLevelGroundOnlyDecays) {
    const int32_t front = scene.stationEnd + 100;  // on the drop after the crest
    struct Case {
        int32_t reference;
        bool frontHigher;
    } cases[] = {{front - 50, false}, {front + 50, true}, {front, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const float drop = scene.samples[front].position.y - scene.samples[c.reference].position.y;
        EXPECT_EQ(drop > 0, c.frontHigher);
        const double r = std::sqrt(2 * std::fabs(drop));
        const double expected = (c.frontHigher ? 1 - 0.1 * r : 1 + 0.1 * r) * 0.995;
        scene.referenceIndex = c.reference;
        EXPECT_DOUBLE_EQ(SpeedAfterOneFrame(front, 1), expected);
    }
    // Δ = 0 frame after frame: only the factor 0.995.
    double speed = 1;
    for (double e : {0.995, 0.990025, 0.985074875}) {
        scene.referenceIndex = 3000;
        speed = SpeedAfterOneFrame(3000, speed);
        EXPECT_DOUBLE_EQ(speed, e);
    }
}

// ---- progress and index wrap ------------------------------------------------------------------------

// How far the front moved in one frame, in samples, along the closed track (negative: backwards).
int32_t SamplesMoved(int32_t before, int32_t after, int32_t n) {
    int32_t moved = (after - before) % n;
    if (moved > n / 2) moved -= n;
    if (moved < -n / 2) moved += n;
    return moved;
}

TEST_F(Coaster, TheFrontMovesWithItsSpeedByWholeSamplesAndWrapsBothWays) {
    // The ride everywhere, level (reference = front): only the speed and the sample spacing matter.
    scene.stationEnd = 0;
    scene.brakeStart = n;
    struct Case {
        int32_t index;
        double speed, progress;
    } cases[] = {{n - 3, 1.0, 0.5}, {n - 1, 0.2, 0.9}, {2, -1.0, -0.5}, {0, -0.05, -0.99}, {1000, 0.001, 0.2},
                 {4000, 3.0, 1.0}, {4000, -3.0, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        scene.carIndex = c.index;
        scene.referenceIndex = c.index;
        scene.speed = c.speed;
        scene.progress = c.progress;
        scene.AdvanceTrain();
        EXPECT_GE(scene.carIndex, 0);
        EXPECT_LT(scene.carIndex, n);
        EXPECT_GE(scene.progress, -1);
        EXPECT_LE(scene.progress, 1);
        const int32_t moved = SamplesMoved(c.index, scene.carIndex, n);
        if (c.speed > 0) {
            EXPECT_GE(moved, 0);
        } else {
            EXPECT_LE(moved, 0);
        }
    }
    // A faster train covers more samples in one frame, forwards and backwards.
    const int32_t slow = SamplesMoved(4000, (SpeedAfterOneFrame(4000, 1), scene.carIndex), n);
    const int32_t fast = SamplesMoved(4000, (SpeedAfterOneFrame(4000, 3), scene.carIndex), n);
    EXPECT_GT(fast, slow);
    EXPECT_GT(slow, 0);
    EXPECT_LT(SamplesMoved(4000, (SpeedAfterOneFrame(4000, -3), scene.carIndex), n), 0);
    // Crossing the end of the list lands near its start, and the other way round.
    scene.carIndex = n - 3;
    scene.referenceIndex = n - 3;
    scene.speed = 1;
    scene.progress = 0.5;
    scene.AdvanceTrain();
    EXPECT_LT(scene.carIndex, 100);
    scene.carIndex = 2;
    scene.referenceIndex = 2;
    scene.speed = -1;
    scene.progress = -0.5;
    scene.AdvanceTrain();
    EXPECT_GT(scene.carIndex, n - 100);
}

// A whole lap from the station, as the scene runs it: the train is held at the station's speed, leaves it,
// rides on without rolling back, is braked, and comes round to the station again, its cars always about
// the car gap apart.
TEST_F(Coaster, ALapLeavesTheStationRidesForwardAndComesBackWithTheCarsKeepingTheirGaps) {
    scene.carIndex = 30;
    scene.speed = 0;
    scene.PlaceCars();
    bool leftStation = false, braked = false, backInStation = false;
    int32_t frames = 0;
    for (; frames < 20000 && !backInStation; ++frames) {
        const int32_t before = scene.carIndex;
        scene.AdvanceTrain();
        scene.PlaceCars();
        ASSERT_GE(SamplesMoved(before, scene.carIndex, n), 0) << "rolled back at frame " << frames;
        const bool inStation = scene.carIndex < scene.stationEnd;
        if (inStation) {
            EXPECT_EQ(scene.speed, 0.3) << "frame " << frames;
        }
        leftStation = leftStation || !inStation;
        braked = braked || scene.carIndex > scene.brakeStart;
        backInStation = leftStation && braked && inStation;
        for (size_t k = 1; k < scene.cars.size(); ++k) {
            const float gap = Distance(scene.cars[k - 1].position, scene.cars[k].position);
            // Hung 0.8 below banked rails, cars on the inside of a loop draw closer and on a banked crest
            // apart: over a lap the gap between their centres stays within 0.49 to 1.19.
            ASSERT_GT(gap, 0.4f) << "cars " << k - 1 << " and " << k << " at frame " << frames;
            ASSERT_LT(gap, 1.3f) << "cars " << k - 1 << " and " << k << " at frame " << frames;
        }
    }
    EXPECT_TRUE(leftStation);
    EXPECT_TRUE(braked);
    EXPECT_TRUE(backInStation) << "after " << frames << " frames the front is at sample " << scene.carIndex;
}

TEST_F(Coaster, RunawayProgressEndsInOneFrameOnAValidSample) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double progress : {1e30, -1e30, 1e300, inf, -inf, std::nan("")}) {
        SCOPED_TRACE(progress);
        scene.carIndex = 3000;
        scene.referenceIndex = 3000;
        scene.speed = 0.5;
        scene.progress = progress;
        scene.AdvanceTrain();
        EXPECT_GE(scene.carIndex, 0);
        EXPECT_LT(scene.carIndex, n);
        EXPECT_GE(scene.progress, -1);
        EXPECT_LE(scene.progress, 1);
    }
    // A speed that is not a number stops the train instead of freezing it for good.
    scene.speed = std::nan("");
    scene.AdvanceTrain();
    EXPECT_EQ(scene.speed, 0.0 * 0.995);
}

// ---- cars -------------------------------------------------------------------------------------------------

// The length of track from sample `from` back to sample `to`, walking backwards.
float TrackBehind(const std::vector<TrackSample>& samples, int64_t from, int64_t to) {
    const int64_t n = static_cast<int64_t>(samples.size());
    float length = 0;
    for (int64_t o = from; o != to;) {
        const int64_t back = o == 0 ? n - 1 : o - 1;
        length += Distance(samples[o].position, samples[back].position);
        o = back;
    }
    return length;
}

// The sample a car hangs from: its position with the hang taken back off along the banked normal.
int64_t SampleOfCar(const FinalScene& scene, const RenderObject& car) {
    const int64_t n = static_cast<int64_t>(scene.samples.size());
    for (int64_t a = 0; a < n; ++a) {
        const int64_t next = a + 1 == n ? 0 : a + 1;
        const Vec3 f = Normalize(scene.samples[next].position - scene.samples[a].position);
        const Vec3 down = scene.BankedNormal(f, scene.BankingAngle(a, a + 1));
        if (Distance(car.position, scene.samples[a].position - 0.8f * down) == 0) return a;
    }
    return -1;
}

TEST_F(Coaster, EachCarHangsFromASampleAboutTheCarGapBehindTheOneBeforeAndWrapsPastTheFirst) {
    float largestStep = 0;
    for (int64_t o = 0; o < n; ++o)
        largestStep = std::max(largestStep, TrackBehind(scene.samples, o, o == 0 ? n - 1 : o - 1));
    for (int32_t start : {30, 5, 4000}) {
        SCOPED_TRACE(start);
        scene.carIndex = start;
        scene.PlaceCars();
        int64_t ahead = start;
        for (int k = 0; k < 6; ++k) {
            const int64_t sample = SampleOfCar(scene, scene.cars[k]);
            ASSERT_GE(sample, 0) << "car " << k << " hangs from no sample";
            // At least the gap, and at most two sample steps beyond it (the walk may take one more step).
            const float behind = TrackBehind(scene.samples, ahead, sample);
            EXPECT_GE(behind, 0.7f - 1e-5f) << "car " << k;
            EXPECT_LE(behind, 0.7f + 2 * largestStep) << "car " << k;
            EXPECT_EQ(scene.cars[k].model[3][0], scene.cars[k].position.x);  // transform refreshed
            if (k == 2) {
                EXPECT_EQ(scene.referenceIndex, sample);
            }
            if (start == 5) {
                EXPECT_GT(sample, n - 100);  // every car of this train lies past the wrap
            }
            ahead = sample;
        }
    }
}

TEST_F(Coaster, CoasterCamRidesInTheFrontCarLookingAlongTheTrack) {
    scene.coasterCam = true;
    camera.followMouse = false;
    scene.carIndex = 3000;
    scene.PlaceCars();
    const RenderObject& car = scene.cars[0];
    const Vec3 f = camera.front, down = -camera.up;
    EXPECT_NEAR(Dot(f, f), 1, 1e-6);
    EXPECT_NEAR(Dot(f, down), 0, 1e-5);
    ExpectVecNear(camera.position, 10.0f * (car.position + 0.5f * (f - down)), 0);
    const Mat4 riding = camera.mvp;
    camera.Update();
    EXPECT_EQ(riding.m[3][2], camera.mvp.m[3][2]);  // the matrices were rebuilt for the new place

    // With the mouse steering, the front is left alone and the up vector is straight up.
    camera.followMouse = true;
    camera.front = {1, 0, 0};
    scene.carIndex = 4000;
    scene.PlaceCars();
    ExpectVecNear(camera.front, {1, 0, 0}, 0);
    ExpectVecNear(camera.up, {0, 1, 0}, 0);
    camera.followMouse = false;
}

// ---- banking --------------------------------------------------------------------------------------------

TEST_F(Coaster, BankingFollowsThePointAnglesAndTurnsOverInBothInversions) {
    const float pi = 3.14159f;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const TrackSample& s = scene.samples[i];
        const int32_t from = KeyOf(s.from), nextFrom = KeyOf(scene.samples[i + 1].from);
        const double fa = s.from->angle, ta = s.to->angle;
        float expected = (s.to->angle - s.from->angle) * s.t + s.from->angle;
        if (from == 7) expected = static_cast<float>((ta - fa - 0.05) * s.t + (fa - 0.05)) + pi;
        if (from == 8 && nextFrom != 9) expected = static_cast<float>((ta - fa + 0.16) * s.t + (fa - 0.1)) + pi;
        if (from == 6 && nextFrom == 7) expected = static_cast<float>(static_cast<double>(expected + pi) - 0.06);
        if (from >= 15 && from <= 18 && nextFrom != 19) expected = expected + pi;
        ASSERT_EQ(scene.BankingAngle(i, i + 1), expected) << "sample " << i << " from point " << from;
    }

    // Where it shows: level in the station, a tilt on the helix, upside down at the loop's top and at the
    // tops of the second inversion (the end samples of the segments into points 8, 16 and 18).
    auto downAt = [&](int32_t i) {
        const Vec3 f = Normalize(scene.samples[i + 1].position - scene.samples[i].position);
        return scene.BankedNormal(f, scene.BankingAngle(i, i + 1));
    };
    auto lastSampleInto = [&](int32_t key) {
        for (int32_t i = 0; i < n; ++i)
            if (scene.samples[i].to == &scene.trackPoints.at(key) && scene.samples[i].t == 1) return i;
        return -1;
    };
    EXPECT_LT(downAt(100).y, -0.99f);
    for (int32_t key : {8, 16, 18}) {
        SCOPED_TRACE(key);
        EXPECT_GT(downAt(lastSampleInto(key)).y, 0.9f);
    }
    EXPECT_EQ(scene.BankingAngle(lastSampleInto(7), lastSampleInto(7) + 1), static_cast<float>(pi - 0.06));
    const Vec3 helix = downAt(lastSampleInto(27));
    EXPECT_LT(helix.y, -0.3f);
    EXPECT_GT(std::fabs(helix.x) + std::fabs(helix.z), 0.5f);
}

TEST(BankedNormal, PointsDownAcrossTheTrackAndTurnsWithTheAngle) {
    FinalScene scene;
    const float r = std::sqrt(0.5f);
    struct Case {
        Vec3 f;
        float angle;
        Vec3 expected;
    } cases[] = {
        {{1, 0, 0}, 0, {0, -1, 0}},
        {{0, 0, -1}, 0, {0, -1, 0}},
        {{r, r, 0}, 0, {r, -r, 0}},              // climbing: perpendicular to the track, still downward
        {{1, 0, 0}, 1.570795f, {0, 0, -1}},      // a quarter turn about the direction of travel
        {{1, 0, 0}, 3.14159f, {0, 1, 0}},        // upside down
    };
    for (const Case& c : cases) {
        const Vec3 n = scene.BankedNormal(c.f, c.angle);
        EXPECT_NEAR(n.x, c.expected.x, 1e-5);
        EXPECT_NEAR(n.y, c.expected.y, 1e-5);
        EXPECT_NEAR(n.z, c.expected.z, 1e-5);
    }
}

// ---- picking ---------------------------------------------------------------------------------------------

class Picking : public ::testing::Test {
protected:
    void SetUp() override {
        savedCamera = camera;
        ResetCamera();  // at (0, 0, 20) in scaled units, looking along -z
        camera.Update();
        scene.AddTrackPoint({0, 0, 0}, {}, 0);       // projects to the middle of the window
        scene.AddTrackPoint({0.15f, 0, 0}, {}, 0);   // a little to the right
        scene.AddTrackPoint({0, 0, 2.5f}, {}, 0);    // behind the camera, also on the middle of the window
        scene.showPoints = true;
        gui.NewFrame();  // the GUI's first frame, which nothing in the program sees
        gui.EndFrame();
    }
    void TearDown() override { camera = savedCamera; }

    void ClickAt(float x, float y) {
        gui.SetMouse(x, y);
        gui.SetButton(0, true);
        gui.NewFrame();
        scene.PickTrackPoint();
        gui.EndFrame();
    }
    TrackPoint* Point(int key) { return &scene.trackPoints.at(key); }

    HeadlessGui gui;
    FinalScene scene;
    Camera savedCamera;
};

TEST_F(Picking, SelectsTheNearestMarkerInFrontWithinPointThree) {
    const Vec4 c = Multiply(camera.mvp, Vec4{0.15f, 0, 0, 1});
    const float rightX = (c.x / c.w + 1) * 500;  // window pixels of point 1

    ClickAt(500, 400);
    EXPECT_EQ(scene.selectedPoint, Point(0));
    ClickAt(rightX - 5, 400);
    EXPECT_EQ(scene.selectedPoint, Point(1));
    ClickAt(500 + (rightX - 500) * 0.4f, 400);  // between, nearer point 0
    EXPECT_EQ(scene.selectedPoint, Point(0));
    ClickAt(500, 400 - 0.29f * 400);  // 0.29 NDC above the middle: still within reach
    EXPECT_EQ(scene.selectedPoint, Point(0));
    ClickAt(500, 400 - 0.31f * 400);  // just out of reach of every marker: the selection is cleared
    EXPECT_EQ(scene.selectedPoint, nullptr);

    // A marker high above the midline is taken where it is drawn, and its mirror image below the midline
    // holds no marker: the pick measures y upward from the bottom edge, as the projection does.
    scene.AddTrackPoint({0, 1.08f, 0}, {}, 0);  // about 0.9 above the middle in normalized device coordinates
    const Vec4 high = Multiply(camera.mvp, Vec4{0, 1.08f, 0, 1});
    const float highY = (1 - high.y / high.w) * 400;  // GUI pixels, counted down from the top
    ClickAt(500, highY);
    EXPECT_EQ(scene.selectedPoint, Point(3));
    ClickAt(500, 800 - highY);
    EXPECT_EQ(scene.selectedPoint, nullptr);

    // Only the marker behind the camera sits under the cursor: it is never taken.
    scene.trackPoints.at(0).marker.position = {0, 0, 3};
    scene.trackPoints.at(1).marker.position = {0, 0, 4};
    ClickAt(500, 400);
    EXPECT_EQ(scene.selectedPoint, nullptr);
}

TEST_F(Picking, ChangesNothingWithPointsHiddenButtonUpOrOverAWindow) {
    scene.selectedPoint = Point(1);
    scene.showPoints = false;
    ClickAt(500, 400);
    EXPECT_EQ(scene.selectedPoint, Point(1));

    scene.showPoints = true;
    gui.SetButton(0, false);
    gui.NewFrame();
    scene.PickTrackPoint();
    gui.EndFrame();
    EXPECT_EQ(scene.selectedPoint, Point(1));

    // A window under the cursor (hovered from the next frame on, never focused) keeps clicks for the GUI.
    auto window = [] {
        ImGui::SetNextWindowPos(ImVec2(400, 300));
        ImGui::SetNextWindowSize(ImVec2(200, 200));
        ImGui::Begin("Hermite Point Info", nullptr, ImGuiWindowFlags_NoFocusOnAppearing);
        ImGui::End();
    };
    gui.SetMouse(500, 400);
    gui.NewFrame();
    window();
    gui.EndFrame();
    gui.SetButton(0, true);
    gui.NewFrame();
    window();
    ASSERT_FALSE(ImGui::IsWindowFocused(ImGuiFocusedFlags_AnyWindow));
    scene.PickTrackPoint();
    gui.EndFrame();
    EXPECT_EQ(scene.selectedPoint, Point(1));
}

// ---- the whole update -----------------------------------------------------------------------------------

TEST_F(Coaster, UpdateMovesTheTrainAndAppliesTheSwitches) {
    // The environment stage moves the light and rewrites the shared terrain and sky objects: restore them.
    struct Restore {
        Light light = ::light;
        RenderObject sky[3] = {objects[TERRAIN_OBJECT], objects[SUN_OBJECT], objects[MOON_OBJECT]};
        std::vector<Vertex> terrain = meshes[objects[TERRAIN_OBJECT].meshIndex].vertices;
        ~Restore() {
            ::light = light;
            for (int i = 0; i < 3; ++i) objects[TERRAIN_OBJECT + i] = sky[i];
            meshes[objects[TERRAIN_OBJECT].meshIndex].vertices = terrain;
        }
    } restore;
    HeadlessGui gui;
    scene.rollercoaster = true;
    scene.fog = true;
    scene.toon = true;
    scene.trackPoints.at(4).marker.position = {1, 2, 3};
    camera.up = {1, 0, 0};
    objects[SUN_OBJECT].fog = objects[MOON_OBJECT].fog = false;
    gui.NewFrame();
    scene.Update();
    gui.EndFrame();

    EXPECT_EQ(scene.speed, 0.3);  // sample 30 is in the station
    EXPECT_GT(scene.carIndex, 30);
    EXPECT_EQ(scene.trackPoints.at(4).marker.model[3][1], 2.0f);
    EXPECT_NE(scene.cars[5].position.x, 0.0f);
    ExpectVecNear(camera.up, {0, 1, 0}, 0);
    for (const RenderObject& o : scene.cars) EXPECT_TRUE(o.dayCycle && o.fog && o.toon);
    for (const RenderObject& o : scene.pillars) EXPECT_TRUE(o.dayCycle && o.fog && o.toon);
    EXPECT_TRUE(scene.trackPoints.at(9).marker.fog && scene.trackPoints.at(9).marker.toon);
    EXPECT_TRUE(objects[TERRAIN_OBJECT].fog && objects[TERRAIN_OBJECT].toon);
    EXPECT_TRUE(objects[SUN_OBJECT].toon && objects[MOON_OBJECT].toon);
    EXPECT_FALSE(objects[SUN_OBJECT].fog || objects[MOON_OBJECT].fog);

    // With the coaster off the train stays where it is; the switches still apply.
    scene.rollercoaster = false;
    scene.fog = false;
    const int32_t parked = scene.carIndex;
    gui.NewFrame();
    scene.Update();
    gui.EndFrame();
    EXPECT_EQ(scene.carIndex, parked);
    EXPECT_FALSE(scene.cars[0].fog || objects[TERRAIN_OBJECT].fog);
}

// ---- tracks broken by edits -------------------------------------------------------------------------------

namespace {
// What the scene does with the track every frame: the train's stages and, as the rail drawing does, the
// banking of every fifth sample and the sample of every pillar.
void RunFrames(FinalScene& scene, int frames) {
    for (int f = 0; f < frames; ++f) {
        scene.SampleTrack();
        scene.AdvanceTrain();
        scene.PlaceCars();
        const size_t count = scene.samples.size();
        for (size_t i = 0; i + 5 < count; i += 5) scene.BankingAngle(i, i + 5);
        const int32_t n = static_cast<int32_t>(count);
        if (n == 0) continue;
        ASSERT_GE(scene.carIndex, 0);
        ASSERT_LT(scene.carIndex, n);
        ASSERT_GE(scene.referenceIndex, 0);
        ASSERT_LT(scene.referenceIndex, n);
    }
}
}  // namespace

TEST_F(Coaster, EmptySegmentsAndAVanishedTrackNeitherCrashNorHang) {
    const std::vector<TrackSample> original = scene.samples;
    const TrackPoint saved20 = scene.trackPoints.at(20), saved21 = scene.trackPoints.at(21);

    // Point 21 moved onto point 20 with both tangents zero: segment 20 has no sample.
    scene.trackPoints.at(21).marker.position = saved20.marker.position;
    scene.trackPoints.at(20).tangent = {};
    scene.trackPoints.at(21).tangent = {};
    scene.carIndex = 6000;  // the train runs across the gap
    scene.speed = 1;
    RunFrames(scene, 300);
    for (const TrackSample& s : scene.samples) ASSERT_NE(s.from, &scene.trackPoints.at(20));

    // Every point on one spot with zero tangents: no samples at all.
    std::vector<TrackPoint> saved;
    for (auto& entry : scene.trackPoints) {
        saved.push_back(entry.second);
        entry.second.marker.position = {1, 1, 1};
        entry.second.tangent = {};
    }
    RunFrames(scene, 3);
    EXPECT_TRUE(scene.samples.empty());

    // One sample left, on the spot of all points: zero sample spacing and a track of zero length.
    scene.trackPoints.at(0).tangent = {0.17f, 0, 0};
    scene.SampleTrack();
    ASSERT_EQ(scene.samples.size(), 1u);
    RunFrames(scene, 5);
    EXPECT_EQ(scene.carIndex, 0);
    EXPECT_EQ(scene.progress, 0.0);

    // A handful of tiny loops around one spot, shorter together than the gap between two cars.
    scene.trackPoints.at(0).tangent = {0.5f, 0, 0};
    scene.SampleTrack();
    const size_t few = scene.samples.size();
    ASSERT_GE(few, 1u);
    ASSERT_LE(few, 20u);
    float length = 0;
    for (size_t i = 0; i < few; ++i) length += Distance(scene.samples[i].position, scene.samples[(i + 1) % few].position);
    EXPECT_LT(length, 0.7f);
    RunFrames(scene, 50);

    // Typing the values back restores the track exactly.
    for (auto& entry : scene.trackPoints) entry.second = saved[entry.first];
    scene.trackPoints.at(20) = saved20;
    scene.trackPoints.at(21) = saved21;
    scene.SampleTrack();
    ASSERT_EQ(scene.samples.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i) ExpectVecNear(scene.samples[i].position, original[i].position, 0);
    RunFrames(scene, 10);
}

TEST_F(Coaster, PointsTypedAsNanOrFarAwayNeitherCrashNorHang) {
    const std::vector<TrackSample> original = scene.samples;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vec3 position, tangent;
        float angle;
    } cases[] = {
        {"NaN position", {nan, 8, 12}, {0, -10, 0}, 0},
        {"NaN tangent", {5, 8, 12}, {0, nan, 0}, 0},
        {"NaN angle", {5, 8, 12}, {0, -10, 0}, nan},
        {"far position", {1e30f, 8, 12}, {0, -10, 0}, 0},
        {"far negative position", {5, -1e30f, 12}, {0, -10, 0}, 0},
        {"far tangent", {5, 8, 12}, {0, 1e30f, 0}, 0},
        {"infinite position", {inf, 8, 12}, {0, -10, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackPoint& point = scene.trackPoints.at(9);  // the end of the loop
        const TrackPoint saved = point;
        point.marker.position = c.position;
        point.tangent = c.tangent;
        point.angle = c.angle;
        for (int32_t start : {scene.stationEnd + 10, 4000, n - 40}) {
            scene.carIndex = start;
            scene.speed = 2;
            scene.progress = 0;
            RunFrames(scene, 40);
            EXPECT_LT(scene.samples.size(), 2 * original.size() + 50000);
        }
        point = saved;
        scene.SampleTrack();
        ASSERT_EQ(scene.samples.size(), original.size());
        for (size_t i = 0; i < original.size(); ++i) ExpectVecNear(scene.samples[i].position, original[i].position, 0);
    }
}
