// The saved work named on the command line ("--track", "--curves"): read whole before the window opens,
// given to the scenes once they exist.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "scenes/curve/curve_file.hpp"
#include "scenes/final/track_file.hpp"

struct StartFiles {
    std::string trackFile;
    std::optional<std::vector<TrackRow>> track;
    std::string curvesFile;
    std::optional<CurveDocument> curves;
};

// Reads every file the options name. Returns the first file's fault ("track.json: ..."), or an empty string.
std::string ReadStartFiles(const Options& options, StartFiles& files);

// Gives the scenes what was read, after their resources exist; the panels' file name fields then name the
// files, so a save goes back to where the work came from.
void ApplyStartFiles(const StartFiles& files);

// Exit status when a file named on the command line cannot be used.
constexpr int START_FILE_ERROR_STATUS = 2;
