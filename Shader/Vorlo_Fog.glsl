// Shared by the lit fragment stages: how much of the fog colour a fragment takes, from its view depth
// between "Mindist" and "Maxdist".

float FogAmount()
{
    float range = max(Maxdist - Mindist, 1e-4);
    return clamp((fs_in.viewDepth - Mindist) / range, 0.0, 1.0);
}
