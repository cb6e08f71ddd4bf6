// Which pieces of the roller coaster a pass needs. The Track program's geometry stage builds some 30 triangles
// for every rail piece it is handed, and on a software renderer that runs on the thread that issues the draws,
// seen or not. The visible pass needs only what can reach the camera's view; the shadow pass only what the
// light's frustum holds and whose shadow can fall on something the camera sees. A piece left out could not
// have changed a pixel of the window.
#pragma once

#include <vector>

#include "render/math.hpp"
#include "scenes/final/terrain_spans.hpp"

class CoasterView {
public:
    // The visible pass: the camera's view.
    static CoasterView Visible(const Mat4& cameraViewProjection);
    // The shadow pass: the light's frustum, and the camera's view widened by how far a shadow can fall.
    static CoasterView Shadow(const Mat4& lightViewProjection, const Mat4& cameraViewProjection, Vec3 lightFront);

    // True when a ball of `radius` around `centre` (world units) can show in the pass.
    bool Holds(Vec3 centre, float radius) const;

private:
    struct Test {
        std::vector<ViewPlane> planes;
        TerrainReach reach;  // only its sweep and margin are read
    };
    std::vector<Test> tests;
};

// The ball around an object's unit mesh (a cube or sphere of side or radius at most 1) as its model places it.
float ReachOfUnitMesh(Vec3 scale);
