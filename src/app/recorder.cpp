// Recording to MP4 through ffmpeg or to numbered PNG files, and the messages that say how it went.
#include "app/recorder.hpp"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "app/screenshot.hpp"
#include "text/excerpt.hpp"

namespace fs = std::filesystem;

namespace {
constexpr const char* VIDEO_EXTENSION = ".mp4";
constexpr const char* ENCODER_PACKAGE_HINT = "install the Debian package ffmpeg (scripts/install-deps.sh)";

// Only text is lowered, so end must be given in lower case: "RIDE.MP4" matches ".mp4". The cast to
// unsigned char is needed because tolower is undefined for negative values.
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

std::string Trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    const size_t end = text.find_last_not_of(" \t\r\n");
    // If begin is found, end is too, so the substr arithmetic holds; blank text leaves before it.
    return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

bool IsWholeNumber(const std::string& text) {
    // Eighteen digits always fit in 64 bits, so the std::stoull in CheckVideo cannot overflow.
    // Signs, points and inner spaces are refused by the digit test.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NotFoundHint(const std::string& error, const std::string& program) {
    // Compares with the exact text ProcessPipe::Start builds for ENOENT. If that wording changes,
    // this must change with it, or the hint no longer appears.
    return error == program + " not found" ? error + "; " + ENCODER_PACKAGE_HINT : error;
}
}  // namespace

RecordingTarget RecordingTargetOf(const std::string& path) {
    if (path.empty()) return RecordingTarget::Invalid;
    // Comes before the folder test, so an existing folder named "a.mp4" still counts as Video.
    if (EndsWithIgnoringCase(path, VIDEO_EXTENSION)) return RecordingTarget::Video;
    std::error_code ignored;
    // The error_code overload does not throw; a path that cannot be examined counts as no folder.
    // An existing folder "take.1" is accepted here, while a missing "take.1" falls through and is
    // Invalid because of its extension.
    if (path.back() == '/' || fs::is_directory(path, ignored)) return RecordingTarget::Folder;
    return fs::path(path).has_extension() ? RecordingTarget::Invalid : RecordingTarget::Folder;
}

std::string FrameFileName(uint64_t number) {
    char name[32];
    // Padding to six digits makes names sort in frame order up to 999999; larger numbers are
    // written in full, not cut.
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(number));
    return name;
}

std::vector<std::string> EncoderArguments(const std::string& program, const std::string& path, int fps,
                                          int width, int height) {
    const std::string rate = std::to_string(fps);
    // Raw video has no header, so the size, pixel format and rate must stand before "-i" to
    // describe the input. "-y" replaces an existing file without a question, which could not be
    // answered while standard input carries frames. The crop turns 801x601 into 800x600.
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
    // "-c copy" moves the encoded frames without encoding them again. "-f mp4" is needed because
    // MoveIndexToFront passes a name ending in ".indexed", which tells ffmpeg no format.
    return {program, "-hide_banner", "-loglevel", "error", "-y", "-i", path, "-c", "copy",
            "-movflags", "+faststart", "-f", "mp4", output};
}

std::vector<std::string> FrameCountArguments(const std::string& program, const std::string& path) {
    // The "-of" options strip wrappers and keys, so the output is the bare number that CheckVideo
    // parses.
    return {program, "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
            "stream=nb_read_frames", "-of", "default=noprint_wrappers=1:nokey=1", "-i", path};
}

VideoCheck CheckVideo(const std::string& checker, const std::string& path) {
    VideoCheck check;
    ProcessPipe process;
    std::string error;
    const bool ran = RunProgram(process, FrameCountArguments(checker, path), error);
    // Finish returns true for status 0, so a failure with a status above 0 means the checker
    // itself ran and judged the file; -1 says nothing about the file.
    if (!ran && process.ExitStatus() <= 0) {  // it did not start, or did not end by itself
        check.error = NotFoundHint(error, checker);
        return check;
    }
    if (!ran) {  // it refused the file: no video header, so nothing plays
        // This is a valid result with frames left at 0, not a failure to check.
        check.checked = true;
        check.error = Excerpt(process.LastErrorLine(), MAX_QUOTED_PATH_BYTES);
        return check;
    }
    // Nothing printed: no video stream (a file cut inside its header); "N/A": a stream with no frame whole.
    const std::string count = Trimmed(process.Output());
    // Output "120\n" gives 120 frames. Empty output and "N/A" count as checked with 0 frames;
    // other text leaves the video unchecked.
    check.checked = count.empty() || count == "N/A" || IsWholeNumber(count);
    if (IsWholeNumber(count)) check.frames = std::stoull(count);
    if (!check.checked) check.error = checker + " printed '" + count + "' where a frame count belongs";
    return check;
}

bool Recorder::Start(const std::string& requestedPath, int framesPerSecond, int frameWidth, int frameHeight,
                     std::string& message) {
    // Tested before the members are assigned, because the running recording still uses its path,
    // size and frame count.
    if (recording) {
        message = "Recording already runs to " + ShownPath(path);
        return false;
    }
    // The members are filled before the checks because StartVideo and StartFolder read them. After
    // a refused start Path() therefore returns the refused path, while recording stays false.
    path = requestedPath;
    target = RecordingTargetOf(path);
    fps = framesPerSecond;
    width = frameWidth;
    height = frameHeight;
    frames = 0;
    std::string error;
    bool started = false;
    // These cases are sorted out before StartVideo or StartFolder creates a folder or starts the
    // encoder.
    if (width <= 0 || height <= 0)
        error = "the window has no image (minimised or 0 x 0)";
    else if (fps <= 0)
        error = "the frame rate must be positive";
    else if (target == RecordingTarget::Invalid)
        error = ShownPath(path) + " is neither an .mp4 file nor a folder";
    else
        started = target == RecordingTarget::Video ? StartVideo(error) : StartFolder(error);
    if (!started) {
        message = "Recording not started: " + error;
        return false;
    }
    recording = true;
    message = "Recording to " + ShownPath(path) + " at " + std::to_string(fps) + " frames per second";
    return true;
}

bool Recorder::StartFolder(std::string& error) {
    std::error_code code;
    fs::create_directories(path, code);
    // An existing folder is not an error: create_directories then returns false but leaves code
    // clear, so code is tested and not the return value.
    if (code) {
        error = "cannot create the folder " + ShownPath(path) + ": " + code.message();
        return false;
    }
    // Frames of an earlier recording are never overwritten.
    const fs::path first = fs::path(path) / FrameFileName(1);
    // Looking for one file is enough, since folder recordings number their frames from 1.
    if (fs::exists(first, code)) {
        error = ShownPath(path) + " already holds a recording (" + FrameFileName(1) + "); choose another folder";
        return false;
    }
    return true;
}

bool Recorder::StartVideo(std::string& error) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code code;
    // A bare name such as "ride.mp4" has an empty parent and needs no folder; code then stays
    // clear for the test below.
    if (!parent.empty()) fs::create_directories(parent, code);
    if (code) {
        error = "cannot create the folder " + ShownPath(parent.string()) + ": " + code.message();
        return false;
    }
    if (!pipe.Start(EncoderArguments(encoder, path, fps, width, height), error)) {
        error = NotFoundHint(error, encoder);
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
    // The encoder receives bytes without frame boundaries, so one frame of another length would
    // shift all later ones. At 1280 x 720 exactly 2764800 bytes are expected. The cast makes the
    // product size_t, beyond the range of int.
    if (rgbRows.size() != static_cast<size_t>(width) * height * 3)
        error = "the image changed size";
    else if (target == RecordingTarget::Video)
        added = pipe.Write(rgbRows.data(), rgbRows.size(), error);
    else
        added = WriteFolderFrame(rgbRows, error);
    if (!added) {
        // Any failed frame ends the whole recording; the caller has no Stop to call afterwards.
        Fail(error, message);
        return false;
    }
    // Counted only after the write succeeded, so frames is also the number of the last frame
    // written and frames + 1 names the next.
    ++frames;
    return true;
}

bool Recorder::WriteFolderFrame(const std::vector<uint8_t>& rgbRows, std::string& error) {
    // The caller's rows are const and come bottom first, while a PNG starts at the top, so a copy
    // is flipped. For video the encoder's vflip does this.
    std::vector<uint8_t> topDown = rgbRows;
    FlipRows(topDown, static_cast<size_t>(width) * 3);
    return WritePng((fs::path(path) / FrameFileName(frames + 1)).string(), width, height, 3, topDown, error);
}

bool Recorder::Stop(std::string& message) {
    if (!recording) {
        message = "Not recording";
        return false;
    }
    // Cleared before the video is finished, so the recording is over even when StopVideo fails.
    recording = false;
    if (target == RecordingTarget::Video) return StopVideo(message);
    message = "Recording saved: " + Summary(frames);
    return true;
}

bool Recorder::StopVideo(std::string& message) {
    std::string error;
    const bool encoded = FinishEncoder(pipe, error);
    // Runs only after a clean encode; a failed encoder's file keeps its fragments, which can still
    // play. The check follows in every case, because it must see the final file and both failure
    // messages quote its result.
    const bool indexed = encoded && MoveIndexToFront(error);
    const VideoCheck check = CheckVideo(checker, path);
    if (!encoded) {
        message = "Recording failed: " + error + ". " + KeptVideo(check);
        return false;
    }
    if (!indexed) {
        message = "Recording failed: the index could not be moved to the front: " + error + ". " + KeptVideo(check);
        return false;
    }
    // Encoding and indexing succeeded by now, so a checker that cannot run only adds a remark and
    // Stop still returns true.
    if (!check.checked) {
        message = "Recording saved: " + Summary(frames) + "; the file could not be checked: " + check.error;
        return true;
    }
    // The count read back decides, not the encoder's status: 300 frames sent and 298 read back is
    // a failure.
    if (check.frames != frames) {
        message = "Recording failed: " + ShownPath(path) + " plays " + std::to_string(check.frames) + " of the " +
                  std::to_string(frames) + " frames recorded";
        return false;
    }
    message = "Recording saved: " + Summary(frames);
    return true;
}

// ffmpeg reports a full disk at the close of its output with an error line, and may still exit with status 0.
bool Recorder::FinishEncoder(ProcessPipe& process, std::string& error) const {
    if (!process.Finish(error)) return false;
    // Relies on "-loglevel error" in the encoder and index commands: with it, anything on standard
    // error is an error and not ordinary progress text.
    if (process.FirstErrorLine().empty()) return true;
    error = process.Program() + " reported an error: " + process.FirstErrorLine();
    return false;
}

// The rewrite goes to a file beside the recording and replaces it only when it is whole.
bool Recorder::MoveIndexToFront(std::string& error) const {
    // In the same folder, so the rename below stays within one file system and replaces the
    // recording in one step.
    const std::string rewritten = path + ".indexed";
    ProcessPipe rewrite;
    std::error_code code;
    // FinishEncoder is reached only if the program started; either one leaves its reason in error.
    bool done = rewrite.Start(IndexArguments(encoder, path, rewritten), error) && FinishEncoder(rewrite, error);
    // On failure file_size returns the largest value, not 0, so code must be tested as well, and
    // after the call that sets it.
    if (done && (fs::file_size(rewritten, code) == 0 || code)) {
        error = encoder + " wrote nothing to " + rewritten;
        done = false;
    }
    if (done) fs::rename(rewritten, path, code);
    if (done && code) {
        error = "cannot replace " + ShownPath(path) + " with " + ShownPath(rewritten) + ": " + code.message();
        done = false;
    }
    // Clears away a partial rewrite; the recording at path is untouched. The error text is already
    // built, so reusing code loses nothing.
    if (!done) fs::remove(rewritten, code);
    return done;
}

std::string Recorder::Summary(uint64_t frameCount) const {
    // 45 frames at 30 per second give "1.5 s". The fps test avoids a division by zero.
    const double seconds = fps > 0 ? static_cast<double>(frameCount) / fps : 0.0;
    return ShownPath(path) + " (" + std::to_string(frameCount) + (frameCount == 1 ? " frame, " : " frames, ") +
           FormatSeconds(seconds) + " at " + std::to_string(fps) + " frames per second)";
}

// What a video that failed holds, as read back: never more than a player will show.
std::string Recorder::KeptVideo(const VideoCheck& check) const {
    const std::string recorded = std::to_string(frames) + (frames == 1 ? " frame" : " frames");
    // Must come first: in an unchecked result frames is 0 only by default and says nothing about
    // the file.
    if (!check.checked)
        return ShownPath(path) + " could not be checked (" + check.error + "); " + recorded + " went to " + encoder;
    if (check.frames == 0)
        return ShownPath(path) + " holds no playable frame" + (check.error.empty() ? "" : " (" + check.error + ")");
    // Uses the frames read back, not those sent, so the time matches what plays.
    const double seconds = fps > 0 ? static_cast<double>(check.frames) / fps : 0.0;
    return ShownPath(path) + " is fragmented and plays up to frame " + std::to_string(check.frames) + " of the " +
           std::to_string(frames) + " recorded (" + FormatSeconds(seconds) + " at " + std::to_string(fps) +
           " frames per second)";
}

// The encoder's own exit status and last line say more than a broken pipe does.
void Recorder::Fail(const std::string& error, std::string& message) {
    recording = false;
    std::string reason = error;
    std::string finishError;
    // Ending the encoder also closes its file, so CheckVideo below reads all that will ever be in
    // it. If the encoder ends cleanly, as after a frame of the wrong size, the original error
    // stays the reason.
    if (target == RecordingTarget::Video && pipe.IsRunning() && !FinishEncoder(pipe, finishError))
        reason = finishError;
    // The index is not moved here, so the file stays fragmented, as KeptVideo words it. A folder
    // needs no check, since frames counts only finished files.
    if (target == RecordingTarget::Video)
        message = "Recording stopped: " + reason + ". " + KeptVideo(CheckVideo(checker, path));
    else
        message = "Recording stopped: " + reason + ". Kept: " + Summary(frames);
}
