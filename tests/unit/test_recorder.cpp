// Recording to an encoder through a pipe and to a folder of PNGs: frames arrive whole and in order, and every
// failure (missing or failing encoder, a folder that cannot be made or already holds frames) stops the
// recording with a message that says why, keeping what was written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/process_pipe.hpp"
#include "app/recorder.hpp"
#include "support/image_compare.hpp"

namespace fs = std::filesystem;

namespace {
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vorlo_recorder_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // An executable shell script in the test folder.
    std::string Script(const std::string& name, const std::string& body) {
        const fs::path path = folder / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    fs::path folder;
};

// A 2 x 3 frame whose bottom row (first, as GL reads it) is red and the rest a shade of `level`.
std::vector<uint8_t> Frame(uint8_t level) {
    std::vector<uint8_t> rows(2 * 3 * 3, level);
    rows[0] = rows[3] = 255;
    rows[1] = rows[2] = rows[4] = rows[5] = 0;
    return rows;
}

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
    EXPECT_EQ(FrameFileName(1234567), "frame-1234567.png");
}

TEST(EncoderArguments, RawRgbInFlippedH264Out) {
    const std::vector<std::string> arguments = EncoderArguments("ffmpeg", "out/ride.mp4", 30, 1000, 800);
    std::string line;
    for (const std::string& argument : arguments) line += argument + " ";
    for (const char* part : {"ffmpeg ", "-f rawvideo -pix_fmt rgb24 -video_size 1000x800 -framerate 30 -i - ",
                             "vflip", "-c:v libx264 ", "-pix_fmt yuv420p ", "+frag_keyframe", " out/ride.mp4 "})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    EXPECT_EQ(arguments.back(), "out/ride.mp4");
    const std::vector<std::string> index = IndexArguments("ffmpeg", "ride.mp4", "ride.mp4.indexed");
    EXPECT_EQ(index, (std::vector<std::string>{"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i",
                                               "ride.mp4", "-c", "copy", "-movflags", "+faststart", "-f", "mp4",
                                               "ride.mp4.indexed"}));
}

TEST_F(RecorderTest, AProgramThatStopsReadingFailsTheWriteWithoutEndingThisProcess) {
    ProcessPipe pipe;
    std::string error;
    ASSERT_TRUE(pipe.Start({Script("quits.sh", "echo 'cannot open output' >&2; exit 3")}, error)) << error;
    const std::vector<uint8_t> bytes(1 << 20, 7);  // more than a pipe holds
    EXPECT_FALSE(pipe.Write(bytes.data(), bytes.size(), error));
    EXPECT_NE(error.find("stopped reading"), std::string::npos) << error;
    EXPECT_FALSE(pipe.Finish(error));
    EXPECT_NE(error.find("exit status 3: cannot open output"), std::string::npos) << error;
    EXPECT_FALSE(pipe.IsRunning());
}

TEST_F(RecorderTest, VideoFramesReachTheEncoderWholeAndInOrder) {
    // The fake encoder stores what it reads in the file named by its last argument, as ffmpeg would encode it;
    // asked to copy the finished file with its index in front, it writes nothing, and the recording stays.
    Recorder recorder(Script("encoder.sh", "case \"$*\" in *' copy '*) exit 0;; esac\n"
                                           "for last; do :; done; cat > \"$last\""));
    const std::string path = (folder / "sub" / "ride.mp4").string();
    std::string message;
    ASSERT_TRUE(recorder.Start(path, 30, 2, 3, message)) << message;
    EXPECT_TRUE(recorder.IsRecording());
    for (uint8_t level : {10, 20, 30}) ASSERT_TRUE(recorder.AddFrame(Frame(level), message)) << message;
    EXPECT_EQ(recorder.Frames(), 3u);
    EXPECT_DOUBLE_EQ(recorder.Seconds(), 0.1);
    ASSERT_TRUE(recorder.Stop(message)) << message;
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_NE(message.find("Recording saved: " + path + " (3 frames, 0.1 s at 30 frames per second)"),
              std::string::npos)
        << message;
    std::string expected;
    for (uint8_t level : {10, 20, 30}) {
        const std::vector<uint8_t> frame = Frame(level);
        expected.append(frame.begin(), frame.end());
    }
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_FALSE(fs::exists(path + ".indexed"));
}

TEST_F(RecorderTest, AFailingEncoderStopsTheRecordingWithItsOwnMessage) {
    Recorder recorder(Script("full.sh", "head -c 18 > /dev/null; echo 'No space left on device' >&2; exit 1"));
    std::string message;
    ASSERT_TRUE(recorder.Start((folder / "ride.mp4").string(), 30, 2, 3, message)) << message;
    // The encoder takes the first frame, then fails; the failure shows at a later write or at the end.
    bool failed = false;
    for (int frame = 0; frame < 2000 && !failed; ++frame) failed = !recorder.AddFrame(Frame(1), message);
    if (!failed) failed = !recorder.Stop(message);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_NE(message.find("exit status 1: No space left on device"), std::string::npos) << message;
    EXPECT_NE(message.find("ride.mp4"), std::string::npos) << message;
}

TEST_F(RecorderTest, StartFailuresSayWhy) {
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

    for (int number : {1, 2}) {
        Image image;
        std::string error;
        ASSERT_TRUE(ReadPng((frames / FrameFileName(number)).string(), image, error)) << error;
        ASSERT_EQ(image.width, 2);
        ASSERT_EQ(image.height, 3);
        // GL's first row is the image's bottom row.
        const size_t bottomLeft = (2 * 2) * 4;
        EXPECT_EQ(image.rgba[bottomLeft], 255);
        EXPECT_EQ(image.rgba[bottomLeft + 1], 0);
        EXPECT_EQ(image.rgba[0], number * 10);
    }
    EXPECT_FALSE(fs::exists(frames / FrameFileName(3)));

    const std::string before = ReadAll(frames / FrameFileName(1));
    Recorder again;
    EXPECT_FALSE(again.Start(frames.string(), 30, 2, 3, message));
    EXPECT_NE(message.find("already holds a recording"), std::string::npos) << message;
    EXPECT_EQ(ReadAll(frames / FrameFileName(1)), before);
}
