// Recording to MP4 through ffmpeg or to numbered PNG files, and the messages that say how it went.
#include "app/recorder.hpp"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "app/screenshot.hpp"

namespace fs = std::filesystem;

namespace {
constexpr const char* VIDEO_EXTENSION = ".mp4";
constexpr const char* ENCODER_PACKAGE_HINT = "install the Debian package ffmpeg (scripts/install-deps.sh)";

bool EndsWithIgnoringCase(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    for (size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
    return true;
}

std::string FormatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}
}  // namespace

RecordingTarget RecordingTargetOf(const std::string& path) {
    if (path.empty()) return RecordingTarget::Invalid;
    if (EndsWithIgnoringCase(path, VIDEO_EXTENSION)) return RecordingTarget::Video;
    std::error_code ignored;
    if (path.back() == '/' || fs::is_directory(path, ignored)) return RecordingTarget::Folder;
    return fs::path(path).has_extension() ? RecordingTarget::Invalid : RecordingTarget::Folder;
}

std::string FrameFileName(uint64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(number));
    return name;
}

std::vector<std::string> EncoderArguments(const std::string& program, const std::string& path, int fps,
                                          int width, int height) {
    const std::string rate = std::to_string(fps);
    return {program, "-hide_banner", "-loglevel", "error", "-y",
            "-f", "rawvideo", "-pix_fmt", "rgb24", "-video_size", std::to_string(width) + "x" + std::to_string(height),
            "-framerate", rate, "-i", "-",
            // GL rows come bottom first; yuv420p needs an even width and height.
            "-vf", "vflip,crop=trunc(iw/2)*2:trunc(ih/2)*2",
            "-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p",
            // A key frame every second, each starting a fragment: a recording cut short still plays.
            "-g", rate, "-movflags", "+frag_keyframe+empty_moov+default_base_moof",
            path};
}

std::vector<std::string> IndexArguments(const std::string& program, const std::string& path,
                                        const std::string& output) {
    return {program, "-hide_banner", "-loglevel", "error", "-y", "-i", path, "-c", "copy",
            "-movflags", "+faststart", "-f", "mp4", output};
}

bool Recorder::Start(const std::string& requestedPath, int framesPerSecond, int frameWidth, int frameHeight,
                     std::string& message) {
    if (recording) {
        message = "Recording already runs to " + path;
        return false;
    }
    path = requestedPath;
    target = RecordingTargetOf(path);
    fps = framesPerSecond;
    width = frameWidth;
    height = frameHeight;
    frames = 0;
    std::string error;
    bool started = false;
    if (width <= 0 || height <= 0)
        error = "the window has no image (minimised or 0 x 0)";
    else if (fps <= 0)
        error = "the frame rate must be positive";
    else if (target == RecordingTarget::Invalid)
        error = path + " is neither an .mp4 file nor a folder";
    else
        started = target == RecordingTarget::Video ? StartVideo(error) : StartFolder(error);
    if (!started) {
        message = "Recording not started: " + error;
        return false;
    }
    recording = true;
    message = "Recording to " + path + " at " + std::to_string(fps) + " frames per second";
    return true;
}

bool Recorder::StartFolder(std::string& error) {
    std::error_code code;
    fs::create_directories(path, code);
    if (code) {
        error = "cannot create the folder " + path + ": " + code.message();
        return false;
    }
    // Frames of an earlier recording are never overwritten.
    const fs::path first = fs::path(path) / FrameFileName(1);
    if (fs::exists(first, code)) {
        error = path + " already holds a recording (" + FrameFileName(1) + "); choose another folder";
        return false;
    }
    return true;
}

bool Recorder::StartVideo(std::string& error) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code code;
    if (!parent.empty()) fs::create_directories(parent, code);
    if (code) {
        error = "cannot create the folder " + parent.string() + ": " + code.message();
        return false;
    }
    if (!pipe.Start(EncoderArguments(encoder, path, fps, width, height), error)) {
        if (error == encoder + " not found") error += "; " + std::string(ENCODER_PACKAGE_HINT);
        return false;
    }
    return true;
}

bool Recorder::AddFrame(const std::vector<uint8_t>& rgbRows, std::string& message) {
    if (!recording) {
        message = "Not recording";
        return false;
    }
    std::string error;
    bool added = false;
    if (rgbRows.size() != static_cast<size_t>(width) * height * 3)
        error = "the image changed size";
    else if (target == RecordingTarget::Video)
        added = pipe.Write(rgbRows.data(), rgbRows.size(), error);
    else
        added = WriteFolderFrame(rgbRows, error);
    if (!added) {
        Fail(error, message);
        return false;
    }
    ++frames;
    return true;
}

bool Recorder::WriteFolderFrame(const std::vector<uint8_t>& rgbRows, std::string& error) {
    std::vector<uint8_t> topDown = rgbRows;
    FlipRows(topDown, static_cast<size_t>(width) * 3);
    return WritePng((fs::path(path) / FrameFileName(frames + 1)).string(), width, height, 3, topDown, error);
}

bool Recorder::Stop(std::string& message) {
    if (!recording) {
        message = "Not recording";
        return false;
    }
    recording = false;
    std::string error;
    if (target == RecordingTarget::Video && !pipe.Finish(error)) {
        message = "Recording failed: " + error + "; " + path + " holds what was encoded before";
        return false;
    }
    if (target == RecordingTarget::Video) MoveIndexToFront();
    message = "Recording saved: " + Summary();
    return true;
}

// The rewrite goes to a file beside the recording and replaces it only when it is whole.
void Recorder::MoveIndexToFront() {
    const std::string rewritten = path + ".indexed";
    ProcessPipe rewrite;
    std::string error;
    std::error_code code;
    const bool done = rewrite.Start(IndexArguments(encoder, path, rewritten), error) && rewrite.Finish(error) &&
                      fs::file_size(rewritten, code) > 0 && !code;
    if (done) fs::rename(rewritten, path, code);
    if (!done || code) fs::remove(rewritten, code);
}

std::string Recorder::Summary() const {
    return path + " (" + std::to_string(frames) + (frames == 1 ? " frame, " : " frames, ") + FormatSeconds(Seconds()) + " at " + std::to_string(fps) +
           " frames per second)";
}

// The encoder's own exit status and last line say more than a broken pipe does.
void Recorder::Fail(const std::string& error, std::string& message) {
    recording = false;
    std::string reason = error;
    std::string finishError;
    if (target == RecordingTarget::Video && pipe.IsRunning() && !pipe.Finish(finishError)) reason = finishError;
    message = "Recording stopped: " + reason + ". Kept: " + Summary();
}
