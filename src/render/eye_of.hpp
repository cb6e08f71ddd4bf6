// Where a view-projection looks from: worked out once per draw and handed to the shaders, rather than by
// every pixel that needs it.
#pragma once

#include "render/math.hpp"

// The eye of a view-projection m (world to clip space) is the point that m sends to x = y = w = 0; in the
// world units m is applied to (the camera's and the light's matrices scale the world by 10 first, so this is
// their position divided by 10).
Vec3 EyeOf(const Mat4& m);
