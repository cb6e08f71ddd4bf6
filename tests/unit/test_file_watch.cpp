// Reload on save looks at every file of the shader folder: a stage, a shared file the stages include, a file
// added or removed; a look before the interval has passed, or one that finds nothing new, reports nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/file_watch.hpp"
#include "support/temp_folder.hpp"

namespace fs = std::filesystem;

TEST(FileWatch, EveryFileOfTheFolderCountsIncludedOnesToo) {
    TempFolder folder;
    const std::string stage = folder.Write("Vorlo_Fragment.frag", "#include \"Vorlo_Fog.glsl\"\n");
    const std::string shared = folder.Write("Vorlo_Fog.glsl", "float FogAmount() { return 0.0; }\n");
    FileWatch watch(folder.path);
    double now = 1;
    const auto look = [&] { return watch.Changed(now += FILE_WATCH_INTERVAL); };
    EXPECT_FALSE(look()) << "nothing changed yet";
    folder.Write("Vorlo_Fog.glsl", "float FogAmount() { return 1.0; }\n");
    fs::last_write_time(shared, fs::last_write_time(shared) + std::chrono::seconds(2));
    EXPECT_TRUE(look()) << "the shared file changed";
    EXPECT_FALSE(look()) << "seen once";
    folder.Write("Vorlo_Fragment.frag", "#include \"Vorlo_Fog.glsl\"\n// longer\n");
    EXPECT_FALSE(watch.Changed(now + FILE_WATCH_INTERVAL / 2)) << "before the interval";
    EXPECT_TRUE(look()) << "the stage grew";
    fs::remove(shared);
    EXPECT_TRUE(look()) << "a file removed";
    folder.Write("Vorlo_Hash.glsl", "");
    EXPECT_TRUE(look()) << "a file added";
}
