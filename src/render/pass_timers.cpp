// One GL_TIME_ELAPSED query at a time, recycled once its result has been read; or glFinish and the CPU clock.
#include "render/pass_timers.hpp"

// Times render passes either with GL elapsed-time queries or with glFinish and the CPU clock.
// Begin and End keep a nesting depth, so an inner pass is listed but not timed. Query readings
// wait in pending until Collect finds them available, while synchronised ones are complete at End.
// Collect hands out both kinds and puts read queries back for TakeQuery to reuse.
PassTimers passTimers;

bool IsSoftwareRenderer(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}

GLuint PassTimers::TakeQuery() {
    if (!freeQueries.empty()) {
        const GLuint query = freeQueries.back();
        freeQueries.pop_back();
        return query;
    }
    GLuint query = 0;
    glGenQueries(1, &query);
    return query;
}

void PassTimers::Begin(const char* pass) {
    ++depth;
    framePasses.emplace_back(pass);
    // Depth and name are recorded before this return, so End stays balanced and untimed passes
    // still show in FramePasses.
    if (!enabled || depth > 1) return;
    if (!synchronised) {
        BeginQuery(pass);
        return;
    }
    glFinish();  // the work recorded before this pass is not its own
    startedPass = pass;
    started = Clock::now();
    active = activeSynchronised = true;
}

void PassTimers::BeginQuery(const char* pass) {
    // Returning here leaves active false, so the matching End does not call glEndQuery for a query
    // that was not begun.
    if (pending.size() >= MAX_PENDING) return;
    const GLuint query = TakeQuery();
    glBeginQuery(GL_TIME_ELAPSED, query);
    pending.push_back({query, pass});
    active = true;
    // Remembers how this timing began, so End closes it the same way even if synchronised changes
    // in between.
    activeSynchronised = false;
}

void PassTimers::End() {
    if (depth > 0) --depth;
    // With two nested passes, the inner End lowers depth from 2 to 1 and returns; the outer one
    // reaches 0 and stops the timing.
    if (!active || depth > 0) return;
    active = false;
    if (!activeSynchronised) {
        glEndQuery(GL_TIME_ELAPSED);
        return;
    }
    glFinish();
    finished.push_back({startedPass, std::chrono::duration<double, std::milli>(Clock::now() - started).count()});
}

std::vector<PassReading> PassTimers::Collect() {
    std::vector<PassReading> readings;
    readings.swap(finished);
    // Results arrive in submission order: stop at the first one the GPU has not finished.
    size_t done = 0;
    for (; done < pending.size(); ++done) {
        const PendingQuery& entry = pending[done];
        // The last entry's query has not been ended yet, and GL raises an error when asked for the
        // result of an active query.
        if (active && !activeSynchronised && done + 1 == pending.size()) break;  // still being recorded
        GLint available = 0;
        glGetQueryObjectiv(entry.query, GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available) break;
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(entry.query, GL_QUERY_RESULT, &nanoseconds);
        readings.push_back({entry.pass, static_cast<double>(nanoseconds) / 1e6});
        freeQueries.push_back(entry.query);
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(done));
    framePasses.clear();
    return readings;
}

void PassTimers::Release() {
    for (const PendingQuery& entry : pending) freeQueries.push_back(entry.query);
    pending.clear();
    if (!freeQueries.empty()) glDeleteQueries(static_cast<GLsizei>(freeQueries.size()), freeQueries.data());
    freeQueries.clear();
}
