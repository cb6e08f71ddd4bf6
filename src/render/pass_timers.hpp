// Time of named render passes, measured in one of two ways.
//
// Timer queries (the default): GL_TIME_ELAPSED around each pass. Only one query is ever active (two at once
// corrupted this driver's heap), so a pass begun while another is being timed is not timed. Results are read
// a frame or more later, only once the driver says they are available, so timing never makes the CPU wait.
//
// Synchronised: glFinish before and after each pass and the CPU clock in between. A software renderer defers
// its work (a draw call only records it) and its timer queries bracket the recording, not the drawing; waiting
// for the work to finish around each pass costs that overlap but gives figures that add up to the frame.
#pragma once

#include <GL/glew.h>

#include <chrono>
#include <string>
#include <vector>

struct PassReading {
    std::string pass;
    double milliseconds;
};

class PassTimers {
public:
    // Off by default: nothing is queried until the "Stats" window asks for timings.
    bool enabled = false;
    // Finish the GL work around each pass and time it on the CPU (see above).
    bool synchronised = false;

    // Starts timing a pass (does nothing when disabled, or while another pass is being timed).
    void Begin(const char* pass);
    // Ends the pass begun last, if it is being timed.
    void End();
    // Call once per frame before any pass: returns the results that became available since the last call
    // and starts a new list of the frame's passes.
    std::vector<PassReading> Collect();
    // The passes begun since the last Collect(), in order (timed or not).
    const std::vector<std::string>& FramePasses() const { return framePasses; }
    // Queries waiting for their result.
    size_t Pending() const { return pending.size(); }
    // Deletes every query object (the context must still be current).
    void Release();

private:
    struct PendingQuery {
        GLuint query;
        std::string pass;
    };
    // More unread results than this means the GPU is far behind: later passes go untimed until it catches up.
    static constexpr size_t MAX_PENDING = 16;

    GLuint TakeQuery();
    void BeginQuery(const char* pass);

    using Clock = std::chrono::steady_clock;

    std::vector<GLuint> freeQueries;
    std::vector<PendingQuery> pending;
    std::vector<std::string> framePasses;
    std::vector<PassReading> finished;  // synchronised readings, complete when their pass ends
    Clock::time_point started;
    std::string startedPass;
    bool active = false;        // a query or a synchronised timing is running
    bool activeSynchronised = false;
    int depth = 0;  // passes begun and not ended, timed or not
};

extern PassTimers passTimers;

// Whether GL_RENDERER names a renderer that draws on the CPU (Mesa's llvmpipe and softpipe, and the like):
// their timer queries time the recording of draw calls, not the drawing.
bool IsSoftwareRenderer(const std::string& renderer);

// Times the enclosing block as one pass: { TimedPass pass("Shadow pass"); DrawShadowPass(); }
class TimedPass {
public:
    explicit TimedPass(const char* pass) { passTimers.Begin(pass); }
    ~TimedPass() { passTimers.End(); }
    TimedPass(const TimedPass&) = delete;
    TimedPass& operator=(const TimedPass&) = delete;
};
