// A ball is kept when, for every plane of every view, some point of the ball swept along the shadow's way lies
// on the plane's inner side.
#include "scenes/final/coaster_view.hpp"

#include <algorithm>
#include <cmath>

CoasterView CoasterView::Visible(const Mat4& cameraViewProjection) {
    CoasterView view;
    view.tests.push_back({ViewPlanes(cameraViewProjection), TerrainReach{}});
    return view;
}

CoasterView CoasterView::Shadow(const Mat4& lightViewProjection, const Mat4& cameraViewProjection, Vec3 lightFront) {
    CoasterView view;
    view.tests.push_back({ViewPlanes(lightViewProjection), TerrainReach{}});
    view.tests.push_back({ViewPlanes(cameraViewProjection), CoasterCasterReach(lightFront)});
    return view;
}

bool CoasterView::Holds(Vec3 centre, float radius) const {
    for (const Test& test : tests)
        for (const ViewPlane& p : test.planes) {
            const Vec3 sweep = test.reach.sweep;
            const double value = p.ax * centre.x + p.ay * centre.y + p.az * centre.z + p.b +
                                 std::max(0.0, p.ax * sweep.x + p.ay * sweep.y + p.az * sweep.z) +
                                 (radius + test.reach.margin) * std::sqrt(p.ax * p.ax + p.ay * p.ay + p.az * p.az);
            if (std::isfinite(value) && value < 0) return false;  // a broken matrix culls nothing
        }
    return true;
}

float ReachOfUnitMesh(Vec3 scale) {
    return std::sqrt(scale.x * scale.x + scale.y * scale.y + scale.z * scale.z);
}
