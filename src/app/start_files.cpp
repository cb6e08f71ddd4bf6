// Reading the command line's files up front, so a bad one stops the program before any window appears.
#include "app/start_files.hpp"

#include "scenes/curve/curve_scene.hpp"
#include "scenes/final/final_scene.hpp"

// Loads the track and then the curves, each only if its option is set, and stops at the first
// error. Nothing reaches a scene here: the results wait in files until ApplyStartFiles hands them
// over.
std::string ReadStartFiles(const Options& options, StartFiles& files) {
    if (!options.trackFile.empty()) {
        TrackLoad load = LoadTrackFile(options.trackFile);
        if (!load.error.empty()) return load.error;
        files.trackFile = options.trackFile;
        files.track = std::move(load.rows);
    }
    if (!options.curvesFile.empty()) {
        CurvesLoad load = LoadCurvesFile(options.curvesFile);
        if (!load.error.empty()) return load.error;
        files.curvesFile = options.curvesFile;
        files.curves = std::move(load.curves);
    }
    return "";
}

// An empty optional means that file was not named, and its scene then keeps what it has.
void ApplyStartFiles(const StartFiles& files) {
    if (files.track) {
        finalScene.SetTrack(*files.track);
        finalScene.trackFile = files.trackFile;
    }
    if (files.curves) {
        curveScene.Load(*files.curves);
        curveScene.curvesFile = files.curvesFile;
    }
}
