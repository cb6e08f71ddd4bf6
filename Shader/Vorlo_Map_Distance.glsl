// Shared by the Map stages: a stored depth turned back into a distance from the light.

// Distance from the light along its view direction of a stored depth in [0, 1]: the projection maps a
// distance z to the normalised depth (f + n - 2fn / z) / (f - n); this inverts it. Without a usable pair of
// planes the depth itself is the best order there is.
float Distance(float depth)
{
    if (!(lightFar > lightNear && lightNear > 0.0))
        return depth;
    float ndc = 2.0 * depth - 1.0;
    return 2.0 * lightNear * lightFar / (lightFar + lightNear - ndc * (lightFar - lightNear));
}
