// Recording frames: to an MP4 file through the ffmpeg program, or to a folder of numbered PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/process_pipe.hpp"

enum class RecordingTarget {
    Video,    // a path ending in ".mp4": encoded by ffmpeg
    Folder,   // an existing folder, a path ending in "/", or a path without an extension: one PNG per frame
    Invalid,  // anything else (another extension): refused, so "ride.avi" does not become a folder
};
RecordingTarget RecordingTargetOf(const std::string& path);

// The file name of frame `number` (counted from 1) in a folder recording: "frame-000001.png".
std::string FrameFileName(uint64_t number);

// The command that encodes raw RGB frames, bottom row first, read from standard input, into a fragmented MP4
// (playable however early it ends).
std::vector<std::string> EncoderArguments(const std::string& program, const std::string& path, int fps,
                                          int width, int height);
// The command that rewrites a finished recording as a plain MP4 with its index in front (what players and
// ffprobe expect: a frame count in the header, playback before the whole file has arrived), copying the frames.
std::vector<std::string> IndexArguments(const std::string& program, const std::string& path,
                                        const std::string& output);

// One recording at a time. Every call that can fail returns false with one line for the user in `message`,
// and a recording that fails is over: what was written before stays (the MP4 is written in fragments, so it
// plays up to the last second that reached the disk; a folder keeps its finished files). A video that ends
// well is rewritten with its index in front; if that fails, the fragmented file stays as it is.
class Recorder {
public:
    // The encoder program; tests replace it.
    explicit Recorder(std::string encoder = "ffmpeg") : encoder(std::move(encoder)) {}

    // Starts recording frames of width x height at fps frames per second to path.
    bool Start(const std::string& path, int fps, int width, int height, std::string& message);
    // Adds one frame: width x height RGB pixels, bottom row first (as GL reads them).
    bool AddFrame(const std::vector<uint8_t>& rgbRows, std::string& message);
    // Ends the recording; message says what was saved, or what failed.
    bool Stop(std::string& message);

    bool IsRecording() const { return recording; }
    const std::string& Path() const { return path; }
    uint64_t Frames() const { return frames; }
    int Fps() const { return fps; }
    int Width() const { return width; }
    int Height() const { return height; }
    double Seconds() const { return fps > 0 ? static_cast<double>(frames) / fps : 0.0; }

private:
    bool StartFolder(std::string& error);
    bool StartVideo(std::string& error);
    bool WriteFolderFrame(const std::vector<uint8_t>& rgbRows, std::string& error);
    void MoveIndexToFront();
    std::string Summary() const;
    void Fail(const std::string& error, std::string& message);

    std::string encoder;
    ProcessPipe pipe;
    RecordingTarget target = RecordingTarget::Invalid;
    bool recording = false;
    std::string path;
    uint64_t frames = 0;
    int fps = 0;
    int width = 0;
    int height = 0;
};
