// Small GL object builders shared by several scenes: a float image texture, depth textures and a depth-only
// framebuffer.
#pragma once

#include <GL/glew.h>

// A size x size single-channel float texture on unit 0 (left bound there), repeating, linearly filtered,
// without mipmaps. The caller deletes it after its draw.
GLuint CreateFloatImageTexture(const float* image, int size);
// The same texture kept from frame to frame: made on the first call (texture 0), refilled in place after, so
// no new storage is allocated per frame. Left bound on unit 0.
void UploadFloatImageTexture(GLuint& texture, const float* image, int size);

// How a depth texture is read: outside [0, 1] it clamps to the edge or returns borderDepth
// (GL_CLAMP_TO_BORDER); with compare on it answers depth comparisons (GL_LEQUAL) and must be read through a
// shadow sampler.
struct DepthSampling {
    GLenum wrap;
    float borderDepth;
    bool compare;
};

// A side x side depth texture of the given format with one level and nearest texels, left bound to unit 0.
// The caller deletes it.
GLuint CreateDepthTexture(GLsizei side, GLenum format, const DepthSampling& sampling);

// A new framebuffer, left bound to GL_FRAMEBUFFER, whose only attachment is level 0 of depthTexture
// and which draws no colour. Returns its name; the caller checks completeness.
GLuint CreateDepthOnlyFramebuffer(GLuint depthTexture);
