// The roller coaster's motion: picking track points with the mouse, the train's speed zones, placing and
// banking the six cars on the sampled track, and the ride-along camera.
//
// Contents: index helpers -- PickTrackPoint -- AdvanceTrain -- PlaceCars -- banking
#include <cmath>

#include <imgui.h>

#include "core/camera.hpp"
#include "core/input.hpp"
#include "render/world_scale.hpp"
#include "scenes/final/final_scene.hpp"

namespace {
constexpr float PICK_RADIUS = 0.3f;   // in normalized device coordinates
constexpr float NO_PICK = 10000;
constexpr double STATION_SPEED = 0.3;
constexpr double BRAKE_FACTOR = 0.8;  // per frame
constexpr double BRAKE_RELEASE_SPEED = 0.5;
constexpr double SLOPE_GAIN = 0.1;
constexpr double FRICTION = 0.995;    // per frame
constexpr double SPEED_TO_STEP = 5;    // progress per frame is speed x 5 x (0.2 / sample distance)
constexpr double STEP_LENGTH = 0.2;
constexpr double CAR_GAP = 0.7;       // track length between two cars
constexpr int REFERENCE_CAR = 2;      // the slope rule compares the front with this car's height
constexpr float CAR_DROP = 0.8f;      // cars hang this far on the far side of the rails from the banked normal
constexpr float EYE_OFFSET = 0.5f;    // the eye sits this far ahead and above the front car

// Points named by the banking rules: the vertical loop and the second inversion of the built-in track.
constexpr int32_t LOOP_ENTRY = 6, LOOP_TOP_START = 7, LOOP_TOP_END = 8, LOOP_EXIT = 9;
constexpr int32_t INVERSION_FIRST = 15, INVERSION_LAST = 18, INVERSION_EXIT = 19;
constexpr double LOOP_TOP_TWIST = 0.05, LOOP_END_TWIST = 0.16, LOOP_END_START = 0.1, LOOP_ENTRY_TWIST = 0.06;

// `index` taken around a closed track of `count` samples, in either direction.
int64_t Wrap(int64_t index, int64_t count) {
    const int64_t r = index % count;
    return r < 0 ? r + count : r;
}

// Walks back from sample o until CAR_GAP units of track are covered and returns the sample reached, one
// further back when the last step overshot the gap by more than the step before fell short. The walk stops
// after one lap, so a track shorter than the gap (all samples on one spot) cannot hold it for ever.
int64_t WalkBack(const std::vector<TrackSample>& samples, int64_t o) {
    const int64_t n = static_cast<int64_t>(samples.size());
    // The walk sums in single precision and compares the sum with the gap in double precision.
    float sum = 0, previous = -static_cast<float>(CAR_GAP), c = 0;
    int64_t a = o;
    for (int64_t step = 0; step < n; ++step) {
        a = Wrap(o - 1, n);
        sum = sum + Distance(samples[o].position, samples[a].position);
        o = a;
        c = static_cast<float>(sum - CAR_GAP);
        if (!(c < 0)) break;
        previous = c;
    }
    if (previous + c > 0) a = Wrap(a - 1, n);
    return a;
}

const TrackPoint* PointAt(const std::map<int32_t, TrackPoint>& points, int32_t key) {
    const auto found = points.find(key);
    return found == points.end() ? nullptr : &found->second;
}
}  // namespace

// ---- PickTrackPoint ----------------------------------------------------------------

// While the left button is held over the 3D view with the markers shown, selects the marker nearest the
// cursor within PICK_RADIUS that lies in front of the camera, or nothing.
void FinalScene::PickTrackPoint() {
    if (!GuiLeavesMouseToScene()) return;
    if (!ImGui::IsMouseDown(0) || !showPoints || trackPointCount < 1) return;

    const Vec2 mouse = MousePixelsYUp();
    const float mx = mouse.x * 2 / static_cast<float>(viewportWidth) - 1;
    const float my = mouse.y * 2 / static_cast<float>(viewportHeight) - 1;
    float best = NO_PICK;
    for (int32_t o = 0; o < trackPointCount; ++o) {
        TrackPoint& point = trackPoints.at(o);
        const Vec3& p = point.marker.position;
        const Vec4 c = Multiply(camera.mvp, Vec4{p.x, p.y, p.z, 1});
        const float d = Length(Vec2{mx - c.x / c.w, my - c.y / c.w});
        if (c.z > 0 && d <= PICK_RADIUS && d < best) {
            selectedPoint = &point;
            best = d;
        }
    }
    if (best == NO_PICK) selectedPoint = nullptr;
}

// ---- AdvanceTrain --------------------------------------------------------------------

// Constant speed in the station, braking after the ride, and on the ride the train slows while its front is
// higher than its third car and speeds up while it is lower. A negative speed rolls the train backwards.
void FinalScene::AdvanceTrain() {
    const int64_t n = static_cast<int64_t>(samples.size());
    if (n == 0) return;
    // An edit may have shortened the track under the train.
    int64_t o = Wrap(carIndex, n);
    const float u = Distance(samples[Wrap(o + 1, n)].position, samples[o].position);

    const uint32_t front = static_cast<uint32_t>(o);
    if (front < static_cast<uint32_t>(stationEnd)) {
        speed = STATION_SPEED;
    } else if (front > static_cast<uint32_t>(brakeStart)) {
        speed = speed * BRAKE_FACTOR;
        if (speed < BRAKE_RELEASE_SPEED) speed = STATION_SPEED;
    } else {
        const float drop = samples[o].position.y - samples[Wrap(referenceIndex, n)].position.y;
        const float r = std::sqrt(2 * std::fabs(drop));
        if (drop > 0)
            speed = speed - SLOPE_GAIN * r;
        else
            speed = speed + SLOPE_GAIN * r;
        speed = speed * FRICTION;
    }
    // Samples made from a point typed as infinity can be NaN; the train then stands instead of staying NaN.
    if (!std::isfinite(speed)) speed = 0;

    progress = progress + speed * SPEED_TO_STEP * (STEP_LENGTH / u);
    // Two samples on one spot give an infinite step: stand still rather than run away.
    if (!std::isfinite(progress)) progress = 0;
    // Move by whole samples until progress is back in [-1, 1]; done in one step so that a huge progress
    // cannot loop for ever. For ordinary values this is exactly the one-by-one subtraction.
    if (progress > 1) {
        const double whole = std::ceil(progress - 1);
        progress -= whole;
        o = Wrap(o + static_cast<int64_t>(std::fmod(whole, static_cast<double>(n))), n);
    }
    if (progress < -1) {
        const double whole = std::ceil(-1 - progress);
        progress += whole;
        o = Wrap(o - static_cast<int64_t>(std::fmod(whole, static_cast<double>(n))), n);
    }
    carIndex = static_cast<int32_t>(o);
}

// ---- PlaceCars -------------------------------------------------------------------------

// Each car sits one walk of CAR_GAP behind the one before it; car 0 one walk behind sample carIndex.
void FinalScene::PlaceCars() {
    const int64_t n = static_cast<int64_t>(samples.size());
    if (n == 0) return;
    int64_t o = Wrap(carIndex, n);
    for (size_t k = 0; k < cars.size(); ++k) {
        const int64_t a = WalkBack(samples, o);
        if (k == REFERENCE_CAR) referenceIndex = static_cast<int32_t>(a);
        const Vec3 f = Normalize(samples[Wrap(a + 1, n)].position - samples[a].position);
        const Vec3 down = BankedNormal(f, BankingAngle(static_cast<uint32_t>(a), static_cast<uint32_t>(a + 1)));
        RenderObject& car = cars[k];
        car.position = samples[a].position - CAR_DROP * down;
        car.UpdateTransform();

        if (k == 0 && coasterCam) {
            if (camera.followMouse) {
                camera.up = {0, 1, 0};
            } else {
                camera.front = f;
                camera.up = -down;
            }
            // The camera's model matrix scales the world by 10, so its position is in scaled units.
            camera.position = WORLD_SCALE * (car.position + EYE_OFFSET * (f - down));
            camera.Update();
        }
        o = a;
    }
}

// ---- banking ------------------------------------------------------------------------------

// The banking angle at sample a, interpolated between the angles of its segment's ends. The rules by point
// key turn rails and cars upside down through the vertical loop and the second inversion, where the
// downward vector flips with the track direction; b is the sample after a, read only by those rules.
float FinalScene::BankingAngle(uint32_t a, uint32_t b) const {
    const TrackSample& s = samples[a];
    const TrackPoint& from = *s.from;
    const TrackPoint& to = *s.to;
    auto point = [this](int32_t key) { return PointAt(trackPoints, key); };
    auto nextFrom = [&] { return samples[b % samples.size()].from; };
    const double fromAngle = from.angle, toAngle = to.angle, t = s.t;

    float g = (to.angle - from.angle) * s.t + from.angle;
    if (s.from == point(LOOP_TOP_START))
        g = static_cast<float>((toAngle - fromAngle - LOOP_TOP_TWIST) * t + (fromAngle - LOOP_TOP_TWIST)) + PI;
    if (s.from == point(LOOP_TOP_END) && nextFrom() != point(LOOP_EXIT))
        g = static_cast<float>((toAngle - fromAngle + LOOP_END_TWIST) * t + (fromAngle - LOOP_END_START)) + PI;
    if (s.from == point(LOOP_ENTRY) && nextFrom() == point(LOOP_TOP_START))
        g = static_cast<float>(static_cast<double>(g + PI) - LOOP_ENTRY_TWIST);
    for (int32_t key = INVERSION_FIRST; key <= INVERSION_LAST; ++key)
        if (s.from == point(key) && nextFrom() != point(INVERSION_EXIT)) g = g + PI;
    return g;
}

// The unit vector across the track that points down for a rider (straight down on a level, unbanked
// track), turned about the track direction f by the banking angle.
Vec3 FinalScene::BankedNormal(Vec3 f, float angle) const {
    const Vec3 g{0, -1, 0};
    const float length = Length(f);
    const double along = Dot(f, g) / (static_cast<double>(length) * length);
    const Vec3 n{static_cast<float>(g.x - along * f.x), static_cast<float>(g.y - along * f.y),
                 static_cast<float>(g.z - along * f.z)};
    const Vec4 turned = Multiply(Rotate(Mat4::Identity(), angle, f), Vec4{n.x, n.y, n.z, 0});
    return Normalize({turned.x, turned.y, turned.z});
}
