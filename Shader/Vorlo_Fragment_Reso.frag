#version 450 core
// Reso program, fragment stage: the Default look (diffuse light, toon bands, linear distance fog);
// the light marker is a flat emissive colour.

#include "Vorlo_Lit_Fragment.glsl"
