// An off-screen colour target (with a depth buffer unless asked otherwise) that GL tests draw into and read
// back: a hidden window's own pixels are not guaranteed readable. Rows are read bottom row first, like GL.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <vector>

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// The RGBA bytes of a rectangle of the framebuffer bound for reading, bottom row first.
inline std::vector<unsigned char> ReadRgbaPixels(int x, int y, int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// One pixel of the framebuffer bound for reading, (x, y) from the bottom-left corner.
inline Rgba ReadRgbaPixel(int x, int y) {
    const std::vector<unsigned char> p = ReadRgbaPixels(x, y, 1, 1);
    return {p[0], p[1], p[2], p[3]};
}

class OffscreenTarget {
public:
    // Creates the target, binds it for drawing and reading with a viewport over all of it, and clears it to
    // opaque black (depth to 1).
    OffscreenTarget(int width, int height, GLenum colourFormat = GL_RGBA8, bool withDepth = true)
        : width(width), height(height) {
        glCreateFramebuffers(1, &framebuffer);
        glCreateTextures(GL_TEXTURE_2D, 1, &colour);
        glTextureStorage2D(colour, 1, colourFormat, width, height);
        glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, colour, 0);
        if (withDepth) {
            glCreateRenderbuffers(1, &depth);
            glNamedRenderbufferStorage(depth, GL_DEPTH_COMPONENT24, width, height);
            glNamedFramebufferRenderbuffer(framebuffer, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        EXPECT_EQ(glCheckNamedFramebufferStatus(framebuffer, GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        Bind();
        Clear();
    }
    ~OffscreenTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colour);
        glDeleteRenderbuffers(1, &depth);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void Bind() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
    }

    void Clear(float r = 0, float g = 0, float b = 0, float a = 1) const {
        const GLfloat rgba[4] = {r, g, b, a};
        const GLfloat far = 1;
        glClearNamedFramebufferfv(framebuffer, GL_COLOR, 0, rgba);
        if (depth != 0) glClearNamedFramebufferfv(framebuffer, GL_DEPTH, 0, &far);
    }

    Rgba Pixel(int x, int y) const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        return ReadRgbaPixel(x, y);
    }

    std::vector<unsigned char> ReadRgba() const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        return ReadRgbaPixels(0, 0, width, height);
    }

    // The red channel as floats (for a GL_R32F target).
    std::vector<float> ReadRed() const {
        std::vector<float> red(static_cast<size_t>(width) * height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glFinish();
        glReadPixels(0, 0, width, height, GL_RED, GL_FLOAT, red.data());
        return red;
    }

    GLuint Framebuffer() const { return framebuffer; }

    const int width;
    const int height;

private:
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
};
