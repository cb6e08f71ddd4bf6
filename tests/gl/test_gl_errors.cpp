// The GL error checks themselves: an error fails the test it happens in, with the driver's message, whether the
// debug output reports it at once or glGetError holds it until a check.
#include <gtest/gtest-spi.h>

#include "render/gl_errors.hpp"
#include "support/application_test.hpp"
#include "support/gl_context.hpp"

namespace {
class GlErrorChecks : public GlTest {};

void BindABufferNeverMade() { glBindBuffer(GL_ARRAY_BUFFER, 123456); }
}  // namespace

TEST_F(GlErrorChecks, AnErrorFailsTheTestWithTheDriversMessage) {
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    EXPECT_TRUE(flags & GL_CONTEXT_FLAG_DEBUG_BIT) << "the tests' contexts are debug contexts";
    EXPECT_NONFATAL_FAILURE(BindABufferNeverMade(), "GL error: ");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_OPERATION)) << "glGetError still holds it";
}

TEST_F(GlErrorChecks, AnErrorLeftInGlGetErrorFailsAtTheNextCheck) {
    glDisable(GL_DEBUG_OUTPUT);
    BindABufferNeverMade();
    glEnable(GL_DEBUG_OUTPUT);
    EXPECT_NONFATAL_FAILURE(CheckGlErrors("in frame 7"), "GL error: GL_INVALID_OPERATION in frame 7");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

namespace {
using ProgramGlErrorChecks = ApplicationTest;
}  // namespace

// The program's own window is a debug context while the checks are on, and each frame ends with a check that
// names the frame; an error raised where the debug output does not see it is still reported there.
TEST_F(ProgramGlErrorChecks, AFrameEndsWithACheckThatNamesTheFrame) {
    Application& app = App();
    app.InitGui();
    app.Frame();
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    EXPECT_TRUE(flags & GL_CONTEXT_FLAG_DEBUG_BIT);
    glDisable(GL_DEBUG_OUTPUT);
    BindABufferNeverMade();
    glEnable(GL_DEBUG_OUTPUT);
    EXPECT_NONFATAL_FAILURE(app.Frame(), "GL error: GL_INVALID_OPERATION in frame 2");
    app.Shutdown();
}
