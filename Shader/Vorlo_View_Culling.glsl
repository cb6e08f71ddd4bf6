// Shared by the tessellation control stages (Reso, Grass, GrassFin): how long a patch edge is on screen, and
// whether a patch lies wholly outside the view.

const float HALF_VIEWPORT_PIXELS = 400.0;   // WINDOW_HEIGHT / 2 (core/input.hpp): NDC to pixels

// Pixel length of the edge between two clip positions; unbounded when it reaches behind the eye.
float EdgePixels(vec4 a, vec4 b)
{
    if (a.w <= 1e-4 || b.w <= 1e-4)
        return 1e6;
    return length(a.xy / a.w - b.xy / b.w) * HALF_VIEWPORT_PIXELS;
}

// True when all three corners lie beyond one clip plane by more than clipMargin (what reshaping or a blade
// can still move them by).
bool OutsideView(vec4 a, vec4 b, vec4 c, float clipMargin)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (a[axis] - a.w > clipMargin && b[axis] - b.w > clipMargin && c[axis] - c.w > clipMargin)
            return true;
        if (-a[axis] - a.w > clipMargin && -b[axis] - b.w > clipMargin && -c[axis] - c.w > clipMargin)
            return true;
    }
    return false;
}
