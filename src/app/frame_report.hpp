// Test seam: reports the number of completed frames to a file named by VORLO_FRAME_FILE, and where the panel
// widgets were drawn to a file named by VORLO_LAYOUT_FILE (each off when unset).
#pragma once

#include <cstdint>
#include <string>

// Window tests wait for frames rather than for time: after each buffer swap the program writes how many
// frames it has completed. They click widgets where the program drew them: before the count, the program
// writes that frame's widgets (see widget_layout.hpp), so a count read means the layout of that frame or a
// later one is there. Each file is replaced whole (written beside it, then renamed), so a reader never sees
// a half-written one.
class FrameReport {
public:
    // Reads VORLO_FRAME_FILE and VORLO_LAYOUT_FILE; unset or empty, a report stays off and costs one branch per
    // frame.
    static FrameReport FromEnvironment();
    // Reports to the given files (empty: off); a layout file turns on the widgets' recording.
    explicit FrameReport(std::string path, std::string layoutPath = "");

    bool IsOn() const { return !path.empty(); }
    // Counts one more completed frame and reports the total, after the frame's layout.
    void FrameCompleted();
    uint64_t CompletedFrames() const { return completed; }

private:
    std::string path;
    std::string layoutPath;
    uint64_t completed = 0;
};
