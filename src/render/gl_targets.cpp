// Float image textures, depth textures and depth-only framebuffers.
#include "render/gl_targets.hpp"

namespace {
// Builds the GL textures and the framebuffer that scenes render into or sample from. Colour-like
// images go through the two float texture functions, which share one sampling setup. A depth
// texture is made first and then handed to the framebuffer builder, which attaches it by name.
// These functions leave their new objects bound, so later GL calls act on them.
void SetImageSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The default minifying filter expects mipmaps, and a texture specified with level 0 alone
    // would be incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}
}  // namespace

GLuint CreateFloatImageTexture(const float* image, int size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    SetImageSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, size, size, 0, GL_RED, GL_FLOAT, image);
    return texture;
}

void UploadFloatImageTexture(GLuint& texture, const float* image, int size) {
    glActiveTexture(GL_TEXTURE0);
    if (texture == 0) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        SetImageSampling();
        // Immutable storage: later calls must pass the same size, since a larger image no longer
        // fits and the texture cannot be respecified.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_R32F, size, size);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RED, GL_FLOAT, image);
}

GLuint CreateDepthTexture(GLsizei side, GLenum format, const DepthSampling& sampling) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, side, side);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(sampling.wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(sampling.wrap));
    if (sampling.wrap == GL_CLAMP_TO_BORDER) {
        // Depth lookups use the first border component, so the other three stay zero.
        const GLfloat border[4] = {sampling.borderDepth, 0, 0, 0};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    }
    if (sampling.compare) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        // A lookup passes when the reference depth is at most the stored one: 0.4 against 0.5
        // passes, 0.6 does not.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    // The bind above went to whichever unit was active, so unit 0 needs its own bind.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    return texture;
}

GLuint CreateDepthOnlyFramebuffer(GLuint depthTexture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    const GLenum noColour = GL_NONE;
    // A new framebuffer draws to colour attachment 0 by default, and nothing is attached there.
    glDrawBuffers(1, &noColour);
    return framebuffer;
}
