// Screenshots against the driver: the PNG has the frame's size and pixels; failures are reported, not fatal.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ctime>
#include <string>

#include "app/screenshot.hpp"
#include "support/gl_context.hpp"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {
constexpr int WIDTH = 1000;
constexpr int HEIGHT = 800;

class ScreenshotTest : public GlTest {
protected:
    void SetUpGl() override {
        originalDirectory = fs::current_path();
        scratch = fs::path(::testing::TempDir()) / ("vorlo_shot_" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::current_path(scratch);
    }
    void TearDownGl() override {
        fs::current_path(originalDirectory);
        fs::remove_all(scratch);
    }

    // Dark blue everywhere, a red block 100 x 50 at GL (50, 20) (bottom-left origin), a green pixel row at
    // the top of the window.
    static void DrawPattern() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        glViewport(0, 0, WIDTH, HEIGHT);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(50, 20, 100, 50);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, HEIGHT - 1, WIDTH, 1);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
    }

    fs::path originalDirectory;
    fs::path scratch;
};

struct Png {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    explicit Png(const std::string& path) {
        int channels = 0;
        pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    }
    ~Png() { stbi_image_free(pixels); }
    // (x, y) with y from the top, as in the file.
    const unsigned char* At(int x, int y) const { return pixels + (static_cast<size_t>(y) * width + x) * 4; }
};
}  // namespace

TEST_F(ScreenshotTest, WritesAPngOfTheFrameSizeWithTheFramesPixels) {
    DrawPattern();
    // What the frame holds, read independently of the screenshot code (bottom row first).
    std::vector<unsigned char> frame(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());

    const ScreenshotResult result = TakeScreenshot("Shadow", WIDTH, HEIGHT);
    ASSERT_TRUE(result.saved) << result.message;
    EXPECT_EQ(result.path.rfind("screenshots/Shadow-", 0), 0u) << result.path;
    EXPECT_EQ(result.message, "Screenshot saved: " + result.path);
    Png png(result.path);
    ASSERT_NE(png.pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(png.width, WIDTH);
    EXPECT_EQ(png.height, HEIGHT);

    // The region around the red block and the top row, compared pixel by pixel with the frame.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            const unsigned char* file = png.At(x, HEIGHT - 1 - y);
            const unsigned char* gl = &frame[(static_cast<size_t>(y) * WIDTH + x) * 4];
            ASSERT_TRUE(file[0] == gl[0] && file[1] == gl[1] && file[2] == gl[2]) << "pixel " << x << ", " << y;
        }
    EXPECT_EQ(png.At(60, HEIGHT - 1 - 30)[0], 255);  // inside the red block
    EXPECT_EQ(png.At(10, 0)[1], 255);                // the top row is green, at the top of the file
    EXPECT_EQ(png.At(10, 1)[2], 128);                // and only that row
    EXPECT_EQ(png.At(500, 400)[3], 255);             // opaque
}

TEST_F(ScreenshotTest, TwoScreenshotsInOneSecondGetTwoFiles) {
    DrawPattern();
    const ScreenshotResult first = TakeScreenshot("Model", WIDTH, HEIGHT);
    const ScreenshotResult second = TakeScreenshot("Model", WIDTH, HEIGHT);
    ASSERT_TRUE(first.saved && second.saved);
    EXPECT_NE(first.path, second.path);
    EXPECT_TRUE(fs::exists(first.path));
    EXPECT_TRUE(fs::exists(second.path));
}

TEST_F(ScreenshotTest, FailuresAreReportedAndTheProgramGoesOn) {
    // Minimised window: nothing to read.
    ScreenshotResult result = TakeScreenshot("Model", 0, 0);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.message.find("minimised"), std::string::npos) << result.message;

    // "screenshots" exists as a file: the folder cannot be made.
    std::ofstream("screenshots") << "in the way";
    result = TakeScreenshot("Model", WIDTH, HEIGHT);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.message.find("Screenshot not saved: cannot create the folder screenshots"), std::string::npos)
        << result.message;
    fs::remove("screenshots");

    // A full disk: /dev/full accepts the open and fails the write.
    Image image;
    image.width = 4;
    image.height = 2;
    image.rgba.assign(4 * 2 * 4, 200);
    std::string error;
    EXPECT_FALSE(WritePng("/dev/full", image, error));
    EXPECT_NE(error.find("cannot write /dev/full"), std::string::npos) << error;
    struct stat device {};
    ASSERT_EQ(stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode)) << "a failed write must not remove a file it did not create";

    EXPECT_FALSE(WritePng("no_such_folder/x.png", image, error));
    EXPECT_NE(error.find("cannot open no_such_folder/x.png"), std::string::npos) << error;
    EXPECT_TRUE(WritePng("ok.png", image, error)) << error;
}

// Links at the names the coming seconds would take: the first free name is used and no link is written
// through, whether it points to itself (any look through it fails) or to a file that does not exist; with
// every name of a second taken the failure is reported. The program goes on in every case.
TEST_F(ScreenshotTest, NamesTakenByLinksAreSkippedAndNeverWrittenThrough) {
    struct Case {
        const char* name;
        std::string target;  // empty: the link points to itself
        int linksPerSecond;
        bool saved;
    };
    const Case cases[] = {
        {"self-pointing link", "", 1, true},
        {"dangling link", "../outside.png", 1, true},
        {"every name taken", "", 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories("screenshots");
        const std::time_t now = std::time(nullptr);
        for (std::time_t second = now; second < now + 3; ++second)  // the clock may tick meanwhile
            for (int attempt = 0; attempt < c.linksPerSecond; ++attempt) {
                const fs::path link = ScreenshotPath("Model", second, attempt);
                fs::create_symlink(c.target.empty() ? link.filename() : fs::path(c.target), link);
            }
        DrawPattern();
        const ScreenshotResult result = TakeScreenshot("Model", WIDTH, HEIGHT);
        EXPECT_EQ(result.saved, c.saved) << result.message;
        if (c.saved) {
            EXPECT_EQ(result.path.substr(result.path.size() - 6), "-1.png") << result.path;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(result.path))) << result.path;
        } else {
            EXPECT_EQ(result.message.rfind("Screenshot not saved: all 100 names of this second are taken", 0), 0u)
                << result.message;
        }
        EXPECT_FALSE(fs::exists("outside.png")) << "written through a dangling link";
        for (const fs::directory_entry& entry : fs::directory_iterator("screenshots")) {
            if (entry.path() == fs::path(result.path)) continue;
            EXPECT_TRUE(fs::is_symlink(entry.symlink_status())) << entry.path() << " replaced";
        }
        fs::remove_all("screenshots");
    }
}

TEST(ScreenshotPath, SceneNameAndLocalTime) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 15;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    EXPECT_EQ(ScreenshotPath("Noise", when), "screenshots/Noise-20261215-090507.png");
    EXPECT_EQ(ScreenshotPath("Noise", when, 2), "screenshots/Noise-20261215-090507-2.png");
}
