// Pass timers against the driver: one query at a time, results read later without waiting, nothing when off;
// synchronised timings that wait for the drawing.
#include <algorithm>
#include <utility>

#include "render/pass_timers.hpp"
#include "support/gl_context.hpp"

namespace {
class PassTimersTest : public GlTest {
protected:
    void TearDownGl() override { timers.Release(); }

    // Some GPU work: clearing the window a few times.
    static void Work() {
        for (int i = 0; i < 4; ++i) glClear(GL_COLOR_BUFFER_BIT);
    }

    // Collects until the driver has every result (each call is one "frame" later).
    std::vector<PassReading> CollectAll() {
        std::vector<PassReading> all;
        for (int frame = 0; frame < 1000; ++frame) {
            glFinish();
            for (PassReading& reading : timers.Collect()) all.push_back(reading);
            if (timers.Pending() == 0) break;
        }
        return all;
    }

    PassTimers timers;
};
}  // namespace

TEST_F(PassTimersTest, TimesEachPassOfAFrameInOrder) {
    for (bool synchronised : {false, true}) {
        SCOPED_TRACE(synchronised ? "synchronised" : "timer queries");
        timers.enabled = true;
        timers.synchronised = synchronised;
        timers.Begin("first");
        Work();
        timers.End();
        timers.Begin("second");
        Work();
        timers.End();
        EXPECT_EQ(timers.FramePasses(), (std::vector<std::string>{"first", "second"}));
        const std::vector<PassReading> readings = CollectAll();
        ASSERT_EQ(readings.size(), 2u);
        EXPECT_EQ(readings[0].pass, "first");
        EXPECT_EQ(readings[1].pass, "second");
        EXPECT_GT(readings[0].milliseconds, 0);
        EXPECT_LT(readings[0].milliseconds, 10000);
        EXPECT_TRUE(timers.FramePasses().empty());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// The synchronised reading covers the drawing the renderer would otherwise do after the pass has ended: when
// End returns, a fence put in after the pass's last draw has already passed (the reading waited for the work
// of its pass), and the result is there at the next Collect, with no query left waiting. How long they take is
// for frame_bench's per-pass figures, not for a test.
TEST_F(PassTimersTest, SynchronisedTimingsCoverTheDeferredWorkAndAreReadyAtOnce) {
    GLuint program = glCreateProgram();
    const char* vertex = "#version 450 core\nvoid main() { gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * "
                         "4.0 - 1.0, 0.0, 1.0); }\n";
    const char* fragment = "#version 450 core\nout vec4 colour; void main() { float v = 0.0; for (int i = 0; i < 16; "
                           "++i) v += sin(gl_FragCoord.x * float(i)); colour = vec4(v); }\n";
    for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        const GLuint stage = glCreateShader(type);
        glShaderSource(stage, 1, &source, nullptr);
        glCompileShader(stage);
        glAttachShader(program, stage);
        glDeleteShader(stage);
    }
    glLinkProgram(program);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glUseProgram(program);
    glFinish();

    timers.enabled = true;
    timers.synchronised = true;
    timers.Begin("clear");
    glClear(GL_COLOR_BUFFER_BIT);
    timers.End();
    timers.Begin("draws");
    for (int i = 0; i < 4; ++i) glDrawArrays(GL_TRIANGLES, 0, 3);
    const GLsync drawsDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    timers.End();
    const GLenum waited = glClientWaitSync(drawsDone, 0, 0);  // asks, does not wait
    glDeleteSync(drawsDone);
    EXPECT_TRUE(waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED)
        << "the pass ended before its drawing was done: 0x" << std::hex << waited;
    EXPECT_EQ(timers.Pending(), 0u);
    const std::vector<PassReading> readings = timers.Collect();
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings[0].pass, "clear");
    EXPECT_EQ(readings[1].pass, "draws");
    EXPECT_GT(readings[1].milliseconds, 0);

    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PassTimersTest, APassInsideAnotherIsListedButNotTimed) {
    timers.enabled = true;
    timers.Begin("outer");
    timers.Begin("inner");  // a second active GL_TIME_ELAPSED query would be an error
    Work();
    timers.End();
    timers.End();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(timers.FramePasses().size(), 2u);
    const std::vector<PassReading> readings = CollectAll();
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0].pass, "outer");
}

TEST_F(PassTimersTest, DisabledTimersMakeNoQueries) {
    timers.Begin("pass");
    Work();
    timers.End();
    EXPECT_EQ(timers.Pending(), 0u);
    EXPECT_TRUE(timers.Collect().empty());
    GLint active = -1;
    glGetQueryiv(GL_TIME_ELAPSED, GL_CURRENT_QUERY, &active);
    EXPECT_EQ(active, 0);
}

TEST_F(PassTimersTest, QueriesAreReusedFrameAfterFrame) {
    timers.enabled = true;
    GLuint highest = 0;
    for (int frame = 0; frame < 50; ++frame) {
        timers.Begin("pass");
        GLint current = 0;
        glGetQueryiv(GL_TIME_ELAPSED, GL_CURRENT_QUERY, &current);
        highest = std::max(highest, static_cast<GLuint>(current));
        Work();
        timers.End();
        glFinish();
        timers.Collect();
    }
    // A handful of query objects serve all 50 frames.
    EXPECT_LE(timers.Pending(), 1u);
    GLuint probe = 0;
    glGenQueries(1, &probe);
    EXPECT_LT(probe, highest + 4);
    glDeleteQueries(1, &probe);
}
