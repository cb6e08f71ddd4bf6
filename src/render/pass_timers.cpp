// One GL_TIME_ELAPSED query at a time, recycled once its result has been read.
#include "render/pass_timers.hpp"

PassTimers passTimers;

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
    if (!enabled || depth > 1 || pending.size() >= MAX_PENDING) return;
    const GLuint query = TakeQuery();
    glBeginQuery(GL_TIME_ELAPSED, query);
    pending.push_back({query, pass});
    active = true;
}

void PassTimers::End() {
    if (depth > 0) --depth;
    if (!active || depth > 0) return;
    glEndQuery(GL_TIME_ELAPSED);
    active = false;
}

std::vector<PassReading> PassTimers::Collect() {
    std::vector<PassReading> readings;
    // Results arrive in submission order: stop at the first one the GPU has not finished.
    size_t done = 0;
    for (; done < pending.size(); ++done) {
        const PendingQuery& entry = pending[done];
        if (active && done + 1 == pending.size()) break;  // still being recorded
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
