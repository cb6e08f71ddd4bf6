#version 450 core
// Reso program, vertex stage: hands object-space data to the tessellation stages.

#include "Vorlo_Patch_Vertex.glsl"
