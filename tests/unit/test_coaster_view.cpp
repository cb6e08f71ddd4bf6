// Which balls of the roller coaster a pass keeps, for views whose edges are known, and the eye of a
// view-projection.
#include <gtest/gtest.h>

#include <limits>

#include "render/eye_of.hpp"
#include "render/math.hpp"
#include "scenes/final/coaster_view.hpp"

namespace {
// A view that sees world x from -1 to 1, everything in y and z (clip x = x, w = 1).
Mat4 ViewOfUnitX() { return Mat4::Diagonal(1, 1e-4f, 1e-4f, 1); }

// A light whose frustum holds every point (clip x = y = z = 0, w = 1).
Mat4 SeesEverything() { return Mat4::Diagonal(0, 0, 0, 1); }
}  // namespace

TEST(CoasterView, ABallIsKeptWhenAnyOfItCanReachTheView) {
    const CoasterView view = CoasterView::Visible(ViewOfUnitX());
    const struct {
        Vec3 centre;
        float radius;
        bool kept;
    } cases[] = {{{0, 0, 0}, 0.1f, true}, {{1.5f, 0, 0}, 0.4f, false}, {{1.5f, 0, 0}, 0.6f, true},
                 {{-3, 50, -50}, 1.9f, false}, {{-3, 50, -50}, 2.1f, true}};
    for (const auto& c : cases) EXPECT_EQ(view.Holds(c.centre, c.radius), c.kept) << c.centre.x << " " << c.radius;
}

TEST(CoasterView, TheShadowPassKeepsWhatCastsIntoTheViewAndWhatTheLightSees) {
    // A light 45 degrees up shining along +x: a piece at x = -20 throws its shadow far enough to the right to
    // fall into the view, one at x = 20 throws it away from the view (a shadow may fall some 36 units along x,
    // and the rays' spread widens that by some 9).
    const Vec3 alongX = Normalize(Vec3{1, -1, 0});
    const CoasterView shadow = CoasterView::Shadow(SeesEverything(), ViewOfUnitX(), alongX);
    EXPECT_TRUE(shadow.Holds({-20, 20, 0}, 0.5f));
    EXPECT_FALSE(shadow.Holds({20, 20, 0}, 0.5f));
    EXPECT_FALSE(CoasterView::Visible(ViewOfUnitX()).Holds({-20, 20, 0}, 0.5f)) << "the camera alone does not see it";
    // Outside the light's own frustum nothing is kept, whatever its shadow could reach.
    const CoasterView lightSeesX = CoasterView::Shadow(ViewOfUnitX(), ViewOfUnitX(), alongX);
    EXPECT_FALSE(lightSeesX.Holds({-20, 20, 0}, 0.5f));
    EXPECT_TRUE(lightSeesX.Holds({0, 20, 0}, 0.5f));
}

TEST(CoasterView, ABrokenMatrixKeepsEverything) {
    Mat4 broken = ViewOfUnitX();
    broken[0][0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(CoasterView::Visible(broken).Holds({1000, 0, 0}, 0.1f));
}

TEST(EyeOf, IsWhereTheViewProjectionLooksFrom) {
    // The camera's and the light's matrices scale the world by 10 before the view: the eye comes out in the
    // world's units, the position over 10.
    for (const Vec3 position : {Vec3{30, 40, 50}, Vec3{0, 695, 0}, Vec3{-7, 2, 300}}) {
        const Mat4 view = LookAt(position, position + Vec3{0.3f, -0.4f, -1}, {0, 1, 0});
        const Mat4 m = Multiply(Multiply(Frustum(-1, 1, -0.8f, 0.8f, 2, 1000), view), Scale({10, 10, 10}));
        const Vec3 eye = EyeOf(m);
        EXPECT_NEAR(eye.x, position.x / 10, 1e-3f);
        EXPECT_NEAR(eye.y, position.y / 10, 1e-3f);
        EXPECT_NEAR(eye.z, position.z / 10, 1e-3f);
    }
}
