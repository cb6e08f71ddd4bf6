// Recording to an encoder through a pipe and to a folder of PNGs: frames arrive whole and in order, and every
// failure (missing or failing encoder, a folder that cannot be made or already holds frames) stops the
// recording with a message that says why, keeping what was written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/process_pipe.hpp"
#include "app/recorder.hpp"
#include "support/image_compare.hpp"

namespace fs = std::filesystem;

namespace {
// Records tiny frames through Recorder and ProcessPipe and checks the files, the messages and the
// recorder's state afterwards. In place of the real encoder and checker most video tests write
// small shell scripts into a folder of their own, so that each failure can be produced at will.
// The usual path is Start, a few calls to AddFrame, then Stop, which ends the encoder, has the
// file rewritten and has its frames counted. Both calls report through a message that is compared
// in whole or in part. The fixture gives each test a fresh folder and deletes it at the end.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs that run at the same time out of
        // each other's folders.
        folder = fs::temp_directory_path() / ("vorlo_recorder_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so remains of an earlier run that ended before its
        // clean-up are removed first.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // An executable shell script in the test folder.
    std::string Script(const std::string& name, const std::string& body) {
        const fs::path path = folder / name;
        // The stream is a temporary and closes at the end of this statement. That matters: Linux
        // refuses to run a file that is still open for writing. An existing script of the same
        // name is replaced.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    fs::path folder;
};

// A 2 x 3 frame whose bottom row (first, as GL reads it) is red and the rest a shade of `level`.
std::vector<uint8_t> Frame(uint8_t level) {
    // Two pixels by three rows by three colour bytes make 18 bytes, with no padding between rows.
    std::vector<uint8_t> rows(2 * 3 * 3, level);
    // Bytes 0 and 3 are the red of the two pixels in the first row; the next line clears their
    // green and blue.
    rows[0] = rows[3] = 255;
    rows[1] = rows[2] = rows[4] = rows[5] = 0;
    return rows;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// not as an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(RecordingTarget, ByTheEndOfThePath) {
    const struct {
        const char* path;
        RecordingTarget target;
    } cases[] = {
        {"ride.mp4", RecordingTarget::Video}, {"out/Ride.MP4", RecordingTarget::Video},
        {"frames/", RecordingTarget::Folder}, {"frames", RecordingTarget::Folder},
        {"/tmp", RecordingTarget::Folder},    {"ride.avi", RecordingTarget::Invalid},
        {"", RecordingTarget::Invalid},       {"ride.mp4.part", RecordingTarget::Invalid},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordingTargetOf(c.path), c.target) << c.path;
    EXPECT_EQ(FrameFileName(1), "frame-000001.png");
    // Six digits are a minimum width: a longer number is written in full instead of being cut.
    EXPECT_EQ(FrameFileName(1234567), "frame-1234567.png");
}

TEST(EncoderArguments, RawRgbInFlippedH264Out) {
    const std::vector<std::string> arguments = EncoderArguments("ffmpeg", "out/ride.mp4", 30, 1000, 800);
    std::string line;
    // Each argument is followed by a space, the last one too. A fragment with spaces at its ends
    // therefore matches whole arguments, and a longer fragment also checks their order.
    for (const std::string& argument : arguments) line += argument + " ";
    for (const char* part : {"ffmpeg ", "-f rawvideo -pix_fmt rgb24 -video_size 1000x800 -framerate 30 -i - ",
                             "vflip", "-c:v libx264 ", "-pix_fmt yuv420p ", "+frag_keyframe", " out/ride.mp4 "})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    EXPECT_EQ(arguments.back(), "out/ride.mp4");
    // The whole command is compared because the fake encoders below rely on its order: the program
    // is $0 to a script, which makes the recording $6 and the output the last argument. The format
    // is named outright since ffmpeg cannot tell it from the ending ".indexed".
    const std::vector<std::string> index = IndexArguments("ffmpeg", "ride.mp4", "ride.mp4.indexed");
    EXPECT_EQ(index, (std::vector<std::string>{"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i",
                                               "ride.mp4", "-c", "copy", "-movflags", "+faststart", "-f", "mp4",
                                               "ride.mp4.indexed"}));
}

TEST_F(RecorderTest, AProgramThatStopsReadingFailsTheWriteWithoutEndingThisProcess) {
    ProcessPipe pipe;
    std::string error;
    // The first line names the cause; the lines after it follow from it.
    const std::string quits =
        Script("quits.sh", "echo 'cannot open output' >&2; echo 'Conversion failed!' >&2; exit 3");
    ASSERT_TRUE(pipe.Start({quits}, error)) << error;
    // One mebibyte, against the 64 KiB a Linux pipe usually holds. A smaller write could fit into
    // the pipe and succeed although nobody reads it.
    const std::vector<uint8_t> bytes(1 << 20, 7);  // more than a pipe holds
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. The
    // write has to come back as an ordinary failure instead.
    EXPECT_FALSE(pipe.Write(bytes.data(), bytes.size(), error));
    EXPECT_NE(error.find("stopped reading"), std::string::npos) << error;
    EXPECT_FALSE(pipe.Finish(error));
    // The message takes the first line the program printed, while LastErrorLine below gives the
    // last one.
    EXPECT_NE(error.find("exit status 3: cannot open output"), std::string::npos) << error;
    EXPECT_EQ(pipe.ExitStatus(), 3);
    EXPECT_EQ(pipe.LastErrorLine(), "Conversion failed!");
    EXPECT_FALSE(pipe.IsRunning());
}

TEST_F(RecorderTest, VideoFramesReachTheEncoderWholeAndInOrder) {
    // The fake encoder stores what it reads in the file named by its last argument, as ffmpeg would encode it;
    // asked to copy the finished file with its index in front, it copies it. The fake checker finds 3 frames.
    Recorder recorder(Script("encoder.sh", "for last; do :; done\n"
                                           "case \"$*\" in *' copy '*) cp \"$6\" \"$last\";;\n"
                                           "*) cat > \"$last\";; esac"),
                      Script("checker.sh", "echo 3"));
    // The folder "sub" does not exist yet, so Start has to create it.
    const std::string path = (folder / "sub" / "ride.mp4").string();
    std::string message;
    ASSERT_TRUE(recorder.Start(path, 30, 2, 3, message)) << message;
    EXPECT_TRUE(recorder.IsRecording());
    for (uint8_t level : {10, 20, 30}) ASSERT_TRUE(recorder.AddFrame(Frame(level), message)) << message;
    EXPECT_EQ(recorder.Frames(), 3u);
    // Three frames at 30 per second; the length comes from the count, not from a clock.
    EXPECT_DOUBLE_EQ(recorder.Seconds(), 0.1);
    // Only after Stop is the file complete: until then, bytes may still be on their way through
    // the pipe.
    ASSERT_TRUE(recorder.Stop(message)) << message;
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(message, "Recording saved: " + path + " (3 frames, 0.1 s at 30 frames per second)");
    std::string expected;
    // Each frame has its own shade, so a lost, doubled or swapped frame would change these 54
    // bytes.
    for (uint8_t level : {10, 20, 30}) {
        const std::vector<uint8_t> frame = Frame(level);
        expected.append(frame.begin(), frame.end());
    }
    EXPECT_EQ(ReadAll(path), expected);
    // The rewritten copy has a name of its own while it is made, and nothing of that name may
    // remain.
    EXPECT_FALSE(fs::exists(path + ".indexed"));
}

TEST_F(RecorderTest, AFailingEncoderStopsTheRecordingWithItsOwnMessage) {
    // The script reads exactly 18 bytes, one 2 x 3 frame, before it fails.
    Recorder recorder(Script("full.sh", "head -c 18 > /dev/null; echo 'No space left on device' >&2; exit 1"),
                      Script("checker.sh", "echo 'ride.mp4: Invalid data found when processing input' >&2; exit 1"));
    std::string message;
    ASSERT_TRUE(recorder.Start((folder / "ride.mp4").string(), 30, 2, 3, message)) << message;
    // The encoder takes the first frame, then fails; the failure shows at a later write or at the end.
    bool failed = false;
    // Even 2000 frames are only 36,000 bytes, which a pipe can hold. If the writes run ahead of
    // the script's exit, none of them fails and Stop has to report it.
    for (int frame = 0; frame < 2000 && !failed; ++frame) failed = !recorder.AddFrame(Frame(1), message);
    // Skipped after a failed AddFrame, because that has already ended the recording and filled in
    // the message.
    if (!failed) failed = !recorder.Stop(message);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_NE(message.find("exit status 1: No space left on device"), std::string::npos) << message;
    EXPECT_NE(message.find("ride.mp4 holds no playable frame (ride.mp4: Invalid data found when processing input)"),
              std::string::npos)
        << message;
}

// How a video recording ends, by what the encoder, its index rewrite and the checker do. The fake encoder
// logs each run to calls.txt; "$6" of the rewrite is the recording, its last argument the rewritten file.
TEST_F(RecorderTest, AVideoIsSavedOnlyWhenTheEncoderTheRewriteAndTheCheckAllSaySo) {
    const std::string encodeOk = "cat > \"$last\"";
    // The script prints an error yet ends with status 0, as echo is its last command. The exit
    // status alone is therefore not enough to call a recording saved.
    const std::string fullAtClose = "cat > \"$last\"; echo \"Error closing file $last: No space left on device\" >&2";
    const std::string copyOk = "cp \"$6\" \"$last\"";
    // The outcomes fall into three groups. An error from the encoder skips the rewrite and asks
    // the checker how much still plays. A failed rewrite leaves the encoder's file in place. After
    // a good rewrite the checker decides: fewer frames than recorded is a failure, whereas a
    // checker that is not installed only adds a note to the success message.
    const struct {
        const char* name;
        std::string encode, copy, checker;
        bool saved;
        std::string message;  // {P}: the path, {ENC}: the encoder, {CHK}: the checker
        bool rewriteTried;
    } cases[] = {
        {"all well", encodeOk, copyOk, "echo 3", true,
         "Recording saved: {P} (3 frames, 0.1 s at 30 frames per second)", true},
        {"an error line at the close, status 0", fullAtClose, copyOk, "echo 2", false,
         "Recording failed: {ENC} reported an error: Error closing file {P}: No space left on device. {P} is "
         "fragmented and plays up to frame 2 of the 3 recorded (0.1 s at 30 frames per second)", false},
        {"the rewrite fails with status 1", encodeOk, "echo \"$last: No space left on device\" >&2; exit 1",
         "echo 3", false,
         "Recording failed: the index could not be moved to the front: {ENC} failed with exit status 1: "
         "{P}.indexed: No space left on device. {P} is fragmented and plays up to frame 3 of the 3 recorded "
         "(0.1 s at 30 frames per second)", true},
        {"the rewrite reports an error with status 0", encodeOk,
         "head -c 4 \"$6\" > \"$last\"; echo 'Error closing file: No space left on device' >&2", "echo 3", false,
         "Recording failed: the index could not be moved to the front: {ENC} reported an error: Error closing "
         "file: No space left on device. {P} is fragmented and plays up to frame 3 of the 3 recorded "
         "(0.1 s at 30 frames per second)", true},
        {"the rewrite writes nothing", encodeOk, "exit 0", "echo 3", false,
         "Recording failed: the index could not be moved to the front: {ENC} wrote nothing to {P}.indexed. {P} is "
         "fragmented and plays up to frame 3 of the 3 recorded (0.1 s at 30 frames per second)", true},
        {"fewer frames read back than recorded", encodeOk, copyOk, "echo 2", false,
         "Recording failed: {P} plays 2 of the 3 frames recorded", true},
        {"no frame decodes", fullAtClose, copyOk, "echo N/A", false,
         "Recording failed: {ENC} reported an error: Error closing file {P}: No space left on device. {P} holds no "
         "playable frame", false},
        {"no checker", encodeOk, copyOk, "", true,
         "Recording saved: {P} (3 frames, 0.1 s at 30 frames per second); the file could not be checked: {CHK} not "
         "found; install the Debian package ffmpeg (scripts/install-deps.sh)", true},
        {"a checker that prints no count", fullAtClose, copyOk, "echo 'not a number'", false,
         "Recording failed: {ENC} reported an error: Error closing file {P}: No space left on device. {P} could not be "
         "checked ({CHK} printed 'not a number' where a frame count belongs); 3 frames went to {ENC}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the log of the case before cannot be mistaken for this
        // one's.
        fs::remove_all(folder / "case");
        fs::create_directories(folder / "case");
        const std::string calls = (folder / "case" / "calls.txt").string();
        // Each run adds its arguments as one line to the log. The word copy among them marks the
        // rewrite; any other run is the encoding itself. The path stands in single quotes for the
        // shell.
        const std::string encoder = Script("encoder.sh", "for last; do :; done\necho \"$*\" >> '" + calls +
                                                             "'\ncase \"$*\" in *' copy '*) " + c.copy + ";;\n*) " +
                                                             c.encode + ";; esac");
        // An empty script body stands for a checker that is not there: the path given names no
        // file.
        const std::string checker =
            c.checker.empty() ? (folder / "no_such_checker").string() : Script("checker.sh", c.checker);
        const std::string path = (folder / "case" / "ride.mp4").string();
        Recorder recorder(encoder, checker);
        std::string message;
        ASSERT_TRUE(recorder.Start(path, 30, 2, 3, message)) << message;
        for (uint8_t level : {10, 20, 30}) ASSERT_TRUE(recorder.AddFrame(Frame(level), message)) << message;
        EXPECT_EQ(recorder.Stop(message), c.saved);
        std::string expected = c.message;
        // Puts the real paths in place of the marks. The search goes on behind the inserted text,
        // so a path that happened to contain a mark could not keep the loop running for ever.
        for (const auto& [mark, text] : {std::pair<std::string, std::string>{"{ENC}", encoder}, {"{CHK}", checker},
                                         {"{P}", path}})
            for (size_t at = expected.find(mark); at != std::string::npos; at = expected.find(mark, at + text.size()))
                expected.replace(at, mark.size(), text);
        EXPECT_EQ(message, expected);
        EXPECT_FALSE(recorder.IsRecording());
        // Compares two truth values: whether the log shows a rewrite, and whether this case should
        // have had one.
        EXPECT_EQ(ReadAll(calls).find(" copy ") != std::string::npos, c.rewriteTried) << ReadAll(calls);
        // What the encoder wrote is never replaced by a rewrite that failed.
        EXPECT_EQ(ReadAll(path).size(), 3u * Frame(0).size());
        // Holds for every case, including those where the rewrite failed or left a partial file.
        EXPECT_FALSE(fs::exists(path + ".indexed"));
    }
}

// The real ffmpeg and ffprobe: a recording reads back with every frame, and a fragmented file cut short
// (what a full disk leaves) counts only the frames that still decode.
TEST_F(RecorderTest, TheCheckerCountsTheFramesThatDecode) {
    // The shell's status is 0 only if both programs are found. Without them the test is skipped
    // rather than failed.
    if (std::system("command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null") != 0)
        GTEST_SKIP() << "ffmpeg or ffprobe missing (scripts/install-deps.sh installs them)";
    constexpr int WIDTH = 64, HEIGHT = 48, FRAMES = 40;
    std::vector<uint8_t> noise(WIDTH * HEIGHT * 3);
    uint32_t state = 2016;
    const auto NextFrame = [&] {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The top byte is
        // used because the low bits of such a generator repeat quickly. The state runs on from
        // frame to frame, so the pictures differ, and noise compresses badly, which leaves a file
        // large enough to cut in several places.
        for (uint8_t& byte : noise) byte = static_cast<uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
        return noise;
    };

    Recorder recorder;
    const std::string whole = (folder / "whole.mp4").string();
    std::string message;
    ASSERT_TRUE(recorder.Start(whole, 30, WIDTH, HEIGHT, message)) << message;
    for (int frame = 0; frame < FRAMES; ++frame) ASSERT_TRUE(recorder.AddFrame(NextFrame(), message)) << message;
    ASSERT_TRUE(recorder.Stop(message)) << message;
    // 40 frames at 30 per second are 1.333 seconds, shown with one decimal.
    EXPECT_EQ(message, "Recording saved: " + whole + " (40 frames, 1.3 s at 30 frames per second)");

    // The fragmented file as the encoder writes it, before any rewrite.
    const std::string fragmented = (folder / "fragmented.mp4").string();
    ProcessPipe encoder;
    std::string error;
    ASSERT_TRUE(encoder.Start(EncoderArguments("ffmpeg", fragmented, 30, WIDTH, HEIGHT), error)) << error;
    // The returned vector is a temporary that lives until the end of the full expression, so the
    // pointer stays valid during the write.
    for (int frame = 0; frame < FRAMES; ++frame) ASSERT_TRUE(encoder.Write(NextFrame().data(), noise.size(), error));
    // The encoder has to finish before the file is read, or its last frames would be lacking.
    ASSERT_TRUE(encoder.Finish(error)) << error;
    const std::string bytes = ReadAll(fragmented);

    const uint64_t all = FRAMES;
    // The shares must rise from row to row, as the loop also checks that a longer piece never
    // counts fewer frames. For the middle cuts only a range is given, from 1 to 39, since the
    // exact count depends on how the encoder divides the file.
    const struct {
        double share;  // of the file kept
        uint64_t least, most;
    } cuts[] = {{0.0, 0, 0}, {0.002, 0, 0}, {0.3, 1, all - 1}, {0.6, 1, all - 1}, {0.9, 1, all - 1}, {1.0, all, all}};
    uint64_t previous = 0;
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.share);
        const std::string cut = (folder / "cut.mp4").string();
        // The temporary stream closes here, so the checker sees the whole piece. The size is
        // rounded down: 0.3 of 1001 bytes keeps 300.
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, static_cast<size_t>(bytes.size() * c.share));
        const VideoCheck check = CheckVideo("ffprobe", cut);
        // A file with nothing playable, even an empty one, counts as checked with 0 frames. Only a
        // checker that gives no answer, like the missing one at the end, leaves this false.
        ASSERT_TRUE(check.checked) << check.error;
        EXPECT_GE(check.frames, c.least);
        EXPECT_LE(check.frames, c.most);
        EXPECT_GE(check.frames, previous);
        previous = check.frames;
    }
    const VideoCheck missing = CheckVideo("/nonexistent/ffprobe", whole);
    EXPECT_FALSE(missing.checked);
    EXPECT_EQ(missing.error,
              "/nonexistent/ffprobe not found; install the Debian package ffmpeg (scripts/install-deps.sh)");
}

TEST_F(RecorderTest, StartFailuresSayWhy) {
    // A plain file used as if it were a folder. Nothing can be created beneath it, whatever rights
    // the user has, which makes the failure dependable.
    const fs::path file = folder / "plain_file";
    std::ofstream(file) << "x";
    const struct {
        std::string encoder;
        std::string path;
        const char* says;
    } cases[] = {
        {"/nonexistent/ffmpeg", (folder / "a.mp4").string(), "not found; install the Debian package ffmpeg"},
        {"ffmpeg", (file / "frames").string(), "cannot create the folder"},
        {"ffmpeg", (file / "a.mp4").string(), "cannot create the folder"},
        {"ffmpeg", (folder / "a.avi").string(), "neither an .mp4 file nor a folder"},
    };
    for (const auto& c : cases) {
        Recorder recorder(c.encoder);
        std::string message;
        EXPECT_FALSE(recorder.Start(c.path, 30, 2, 3, message)) << c.path;
        EXPECT_FALSE(recorder.IsRecording());
        // Every reason follows the same opening words, and the recorder stays idle after a refused
        // start.
        EXPECT_NE(message.find("Recording not started: "), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

TEST_F(RecorderTest, AFolderGetsNumberedPngsTopRowFirstAndIsNeverOverwritten) {
    const fs::path frames = folder / "frames";
    Recorder recorder;
    std::string message;
    ASSERT_TRUE(recorder.Start(frames.string(), 30, 2, 3, message)) << message;
    for (uint8_t level : {10, 20}) ASSERT_TRUE(recorder.AddFrame(Frame(level), message)) << message;
    ASSERT_TRUE(recorder.Stop(message)) << message;

    // The files are numbered from 1, and frame n was filled with the shade n * 10.
    for (int number : {1, 2}) {
        Image image;
        std::string error;
        ASSERT_TRUE(ReadPng((frames / FrameFileName(number)).string(), image, error)) << error;
        ASSERT_EQ(image.width, 2);
        ASSERT_EQ(image.height, 3);
        // GL's first row is the image's bottom row.
        const size_t bottomLeft = (2 * 2) * 4;
        // Element 16 is two rows of two pixels with four bytes each, the first pixel of the last
        // row. The image read back has four channels, although the frames were given with three.
        EXPECT_EQ(image.rgba[bottomLeft], 255);
        EXPECT_EQ(image.rgba[bottomLeft + 1], 0);
        // The first pixel of the top row carries the plain shade. Were the rows not turned over,
        // it would be the red one.
        EXPECT_EQ(image.rgba[0], number * 10);
    }
    EXPECT_FALSE(fs::exists(frames / FrameFileName(3)));

    const std::string before = ReadAll(frames / FrameFileName(1));
    Recorder again;
    // A second recorder has no memory of the first, so the refusal must come from what lies in the
    // folder.
    EXPECT_FALSE(again.Start(frames.string(), 30, 2, 3, message));
    EXPECT_NE(message.find("already holds a recording"), std::string::npos) << message;
    // The refusal has to come before anything is written, so the first picture must still be the
    // same byte for byte.
    EXPECT_EQ(ReadAll(frames / FrameFileName(1)), before);
}
