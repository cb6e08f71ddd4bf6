// Shared by the Default look's fragment stages: diffuse light from the unit vector "light".

float Diffuse(vec3 normal)
{
    float lengthSquared = dot(normal, normal);
    // A degenerate triangle has no direction, and a light at the origin has none either: show them unshaded.
    if (lengthSquared < 1e-12 || any(isnan(light)) || any(isinf(light)))
        return 1.0;
    return max(dot(normal * inversesqrt(lengthSquared), light), 0.0);
}
