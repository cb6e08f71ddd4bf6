#version 450 core
// Default program, vertex stage: places the vertex and hands world-space data to the geometry stage.

#include "Vorlo_Lit_Vertex.glsl"
