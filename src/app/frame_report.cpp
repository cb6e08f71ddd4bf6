// Writes the completed-frame count for window tests, replacing the file atomically.
#include "app/frame_report.hpp"

#include <cstdio>
#include <cstdlib>
#include <utility>

FrameReport FrameReport::FromEnvironment() {
    const char* path = std::getenv("VORLO_FRAME_FILE");
    return FrameReport(path ? path : "");
}

FrameReport::FrameReport(std::string path) : path(std::move(path)) {
    if (IsOn()) temporaryPath = this->path + ".tmp";
}

void FrameReport::FrameCompleted() {
    ++completed;
    if (!IsOn()) return;
    // rename() replaces the old file in one step; a failed write leaves the previous count in place.
    std::FILE* file = std::fopen(temporaryPath.c_str(), "w");
    if (!file) return;
    const bool written = std::fprintf(file, "%llu\n", static_cast<unsigned long long>(completed)) > 0;
    if (std::fclose(file) == 0 && written) std::rename(temporaryPath.c_str(), path.c_str());
}
