// Test seam: reports the number of completed frames to a file named by VORLO_FRAME_FILE (off when unset).
#pragma once

#include <cstdint>
#include <string>

// Window tests wait for frames rather than for time: after each buffer swap the program writes how many
// frames it has completed. The file is replaced whole (written beside it, then renamed), so a reader
// never sees a half-written number.
class FrameReport {
public:
    // Reads VORLO_FRAME_FILE; with it unset or empty the report stays off and costs one branch per frame.
    static FrameReport FromEnvironment();
    // Reports to the given file (empty: off).
    explicit FrameReport(std::string path);

    bool IsOn() const { return !path.empty(); }
    // Counts one more completed frame and reports the total.
    void FrameCompleted();
    uint64_t CompletedFrames() const { return completed; }

private:
    std::string path;
    std::string temporaryPath;
    uint64_t completed = 0;
};
