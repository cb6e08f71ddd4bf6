// Shared by the GrassFin stages: a cheap hash of a 2D point into [0, 1), the same in every stage.

float Hash(vec2 p)
{
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
