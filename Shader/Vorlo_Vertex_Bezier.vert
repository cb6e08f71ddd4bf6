#version 450 core
// Bezier program, vertex stage: places the control point and hands world-space data to the geometry stage.

#include "Vorlo_Lit_Vertex.glsl"
