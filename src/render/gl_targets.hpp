// Small GL object builders shared by several scenes: a float image texture and a depth-only framebuffer.
#pragma once

#include <GL/glew.h>

// A size x size single-channel float texture on unit 0 (left bound there), repeating, linearly filtered,
// without mipmaps. The caller deletes it after its draw.
GLuint CreateFloatImageTexture(const float* image, int size);

// A new framebuffer, left bound to GL_FRAMEBUFFER, whose only attachment is level 0 of depthTexture
// and which draws no colour. Returns its name; the caller checks completeness.
GLuint CreateDepthOnlyFramebuffer(GLuint depthTexture);
