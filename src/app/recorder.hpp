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
// The command that decodes a video and prints how many frames of it a player can show (a file cut short by a
// full disk holds fewer than were encoded).
std::vector<std::string> FrameCountArguments(const std::string& program, const std::string& path);

// What a video file holds, read back by the checker: `frames` when `checked`, else why it could not be read.
struct VideoCheck {
    bool checked = false;
    uint64_t frames = 0;
    std::string error;
};
// Reads back the video at path with the checker program (ffprobe). A file the checker cannot open as a video
// (empty, cut inside its header) holds no playable frame; a checker that cannot run leaves it unchecked.
VideoCheck CheckVideo(const std::string& checker, const std::string& path);

// One recording at a time. Every call that can fail returns false with one line for the user in `message`,
// and a recording that fails is over: what was written before stays. A video is written in fragments, so
// one cut short plays up to the last frame that reached the disk; after it stops, the message gives the
// frames the file really holds, as the checker reads them back. A video that ends well is rewritten with
// its index in front; if that fails, the fragmented file stays as it is and the recording counts as failed.
// The encoder's error output counts as a failure whatever its exit status (ffmpeg reports a full disk at
// the close of the file and still exits with status 0). A folder keeps its finished files.
class Recorder {
public:
    // The encoder and checker programs; tests replace them.
    explicit Recorder(std::string encoder = "ffmpeg", std::string checker = "ffprobe")
        : encoder(std::move(encoder)), checker(std::move(checker)) {}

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
    bool FinishEncoder(ProcessPipe& process, std::string& error) const;
    bool MoveIndexToFront(std::string& error) const;
    bool StopVideo(std::string& message);
    std::string Summary(uint64_t frameCount) const;
    std::string KeptVideo(const VideoCheck& check) const;
    void Fail(const std::string& error, std::string& message);

    std::string encoder;
    std::string checker;
    ProcessPipe pipe;
    RecordingTarget target = RecordingTarget::Invalid;
    bool recording = false;
    std::string path;
    uint64_t frames = 0;
    int fps = 0;
    int width = 0;
    int height = 0;
};
