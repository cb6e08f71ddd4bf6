// The GUI's layout file is read by the program, and only when it is a regular file of a sane size: a pipe
// would block the start for ever, a file of many thousand windows delay it by minutes.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <sys/stat.h>

#include <string>

#include "app/layout_file.hpp"
#include "support/temp_folder.hpp"

namespace {
// A GUI context whose layout file is `path`, as the program's is "imgui.ini".
class LayoutFile : public testing::Test {
protected:
    void SetUp() override {
        context = ImGui::CreateContext();
        ImGui::GetIO().IniFilename = "imgui.ini";
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    ImGuiContext* context = nullptr;
    TempFolder folder;
};
}  // namespace

TEST_F(LayoutFile, ARegularFileIsLoadedAndKeptAsTheFileToSave) {
    const std::string path = folder.Write("imgui.ini", "[Window][Scene]\nPos=33,44\nSize=200,100\nCollapsed=0\n");
    EXPECT_EQ(LoadLayoutFile(path.c_str()), "");
    const ImGuiWindowSettings* scene = ImGui::FindWindowSettings(ImHashStr("Scene"));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Pos.x, 33);
    EXPECT_EQ(scene->Pos.y, 44);
    EXPECT_TRUE(GImGui->SettingsLoaded) << "the GUI must not open the file again itself";
    EXPECT_STREQ(ImGui::GetIO().IniFilename, "imgui.ini");
}

TEST_F(LayoutFile, AMissingFileIsNoFault) {
    EXPECT_EQ(LoadLayoutFile(folder.File("imgui.ini").c_str()), "");
    EXPECT_STREQ(ImGui::GetIO().IniFilename, "imgui.ini") << "the GUI writes one at exit";
}

TEST_F(LayoutFile, APipeAFolderOrAHugeFileIsNeitherReadNorWritten) {
    const std::string pipe = folder.File("pipe.ini");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const std::string huge = folder.Write("huge.ini", std::string(MAX_LAYOUT_FILE_BYTES + 1, '\n'));
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {pipe, "is not a regular file"},
        {folder.path, "is not a regular file"},
        {huge, "is larger than 64 KB (65537 bytes)"},
    };
    for (const auto& c : cases) {
        ImGui::GetIO().IniFilename = "imgui.ini";
        EXPECT_EQ(LoadLayoutFile(c.path.c_str()),
                  c.path + ": " + c.error + "; the window layout is neither read from it nor saved to it");
        EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr) << c.path;
    }
}
