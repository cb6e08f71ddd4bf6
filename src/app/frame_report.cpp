// Writes the completed-frame count and the widgets' layout for window tests, replacing each file atomically.
#include "app/frame_report.hpp"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/widget_layout.hpp"

namespace {
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// rename() replaces the old file in one step; a failed write leaves the previous text in place.
void ReplaceFile(const std::string& path, const std::string& text) {
    const std::string temporaryPath = path + ".tmp";
    std::FILE* file = std::fopen(temporaryPath.c_str(), "w");
    if (!file) return;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) == 0 && written) std::rename(temporaryPath.c_str(), path.c_str());
}
}  // namespace

FrameReport FrameReport::FromEnvironment() {
    return FrameReport(Environment("VORLO_FRAME_FILE"), Environment("VORLO_LAYOUT_FILE"));
}

FrameReport::FrameReport(std::string path, std::string layoutPath)
    : path(std::move(path)), layoutPath(std::move(layoutPath)) {
    if (!this->layoutPath.empty()) widgetLayout.recording = true;
}

void FrameReport::FrameCompleted() {
    ++completed;
    if (!layoutPath.empty()) ReplaceFile(layoutPath, LayoutLines(widgetLayout.Take()));
    if (IsOn()) ReplaceFile(path, std::to_string(completed) + "\n");
}
