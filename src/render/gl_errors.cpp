// The debug-output callback and the glGetError drain behind the GL error checks.
#include "render/gl_errors.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {
GlErrorSink& Sink() {
    static GlErrorSink sink;
    return sink;
}

const char* ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
        case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    }
    return "an unknown GL error";
}

void GLAPIENTRY OnDebugMessage(GLenum source, GLenum type, GLuint, GLenum, GLsizei length, const GLchar* message,
                               const void*) {
    // A shader that does not compile is reported by its loader with the log; the driver repeats the log here.
    if (type != GL_DEBUG_TYPE_ERROR || source == GL_DEBUG_SOURCE_SHADER_COMPILER || !Sink()) return;
    Sink()(length < 0 ? std::string(message) : std::string(message, static_cast<size_t>(length)));
}

// glGetError holds at most one error a kind, so a broken call repeated every frame cannot make this endless.
constexpr int MAX_ERRORS_A_CHECK = 16;
}  // namespace

void SetGlErrorSink(GlErrorSink sink) { Sink() = std::move(sink); }

void HintGlErrorChecks() {
    if (Sink()) glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
}

void StartGlErrorChecks() {
    if (!Sink()) return;
    // What GLEW's own start-up left (it asks for the extension string a core context no longer has) is not ours.
    for (int i = 0; i < MAX_ERRORS_A_CHECK && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (glDebugMessageCallback == nullptr) return;  // glGetError at each check still reports
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);  // raised inside the call that made it, so a test sees it at once
    glDebugMessageCallback(OnDebugMessage, nullptr);
}

void CheckGlErrors(const std::string& where) {
    if (!Sink()) return;
    for (int i = 0; i < MAX_ERRORS_A_CHECK; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) return;
        Sink()(std::string(ErrorName(error)) + " " + where);
    }
}
