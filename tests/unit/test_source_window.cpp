// The source window never loses what the user typed: a change on disk does not replace unsaved edits (the
// window offers the disk's version), a save that cannot be made says why and keeps the text, a deleted file
// is written again by "Save", and without edits the window follows the disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/source_window.hpp"
#include "core/control_script.hpp"
#include "core/widget_layout.hpp"
#include "support/headless_gui.hpp"
#include "support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
class SourceWindowTest : public ::testing::Test {
protected:
    void Frame() {
        gui.NewFrame();
        window.Draw({});
        gui.EndFrame();
        controlScript.EndFrame();
    }
    // Presses or ticks a widget of the window as "--set" does.
    void Set(const std::string& label, const std::string& value) {
        controlScript.Load({{label, value}});
        Frame();
        ASSERT_FALSE(controlScript.HasPending() || controlScript.Failed()) << controlScript.Report("test");
    }
    bool Shows(const std::string& label) {
        widgetLayout.recording = true;
        Frame();
        widgetLayout.recording = false;
        for (const WidgetRect& widget : widgetLayout.Take())
            if (widget.label == label) return true;
        return false;
    }
    // Another program writing the file, with a later modification time than the window saw.
    void WriteOutside(const std::string& text) {
        folder.Write("Stage.frag", text);
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
    }

    HeadlessGui gui;
    TempFolder folder;
    const std::string path = folder.Write("Stage.frag", "void main() {}\n");
    SourceWindow window{path};
};
}  // namespace

TEST_F(SourceWindowTest, AChangeOnDiskLeavesUnsavedEditsAndOffersTheDisksVersion) {
    Set("Edit", "on");
    window.Type("// mine\n");
    WriteOutside("// theirs\n");
    EXPECT_TRUE(Shows("Take the disk's version"));
    EXPECT_EQ(window.EditedText(), "void main() {}\n// mine\n");
    EXPECT_TRUE(window.HasUnsavedEdits());
    Set("Take the disk's version", "press");
    EXPECT_EQ(window.EditedText(), "// theirs\n");
    EXPECT_FALSE(Shows("Take the disk's version"));
}

TEST_F(SourceWindowTest, WithoutEditsTheWindowFollowsTheDisk) {
    Set("Edit", "on");
    WriteOutside("// theirs\n");
    Frame();
    EXPECT_EQ(window.EditedText(), "// theirs\n");
    EXPECT_FALSE(Shows("Take the disk's version"));
}

TEST_F(SourceWindowTest, SavesThatCannotBeMadeSayWhyAndKeepTheText) {
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* says;
    } cases[] = {
        {"read-only", [&] { fs::permissions(path, fs::perms::owner_read | fs::perms::group_read); }, "read-only"},
        {"its folder gone", [&] { fs::remove_all(folder.path); }, "Not saved: cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SourceWindow fresh(folder.Write("Stage.frag", "void main() {}\n"));
        fs::permissions(path, fs::perms::owner_all);
        std::swap(window, fresh);
        Set("Edit", "on");
        window.Type("// mine\n");
        c.spoil();
        Set("Save", "press");
        EXPECT_NE(window.Status().find(c.says), std::string::npos) << window.Status();
        EXPECT_NE(window.Status().find("Your edits are kept"), std::string::npos) << window.Status();
        EXPECT_EQ(window.EditedText(), "void main() {}\n// mine\n");
        EXPECT_TRUE(window.HasUnsavedEdits());
        fs::create_directories(folder.path);
    }
}

TEST_F(SourceWindowTest, ADeletedFileIsSaidSoAndWrittenAgainBySave) {
    Set("Edit", "on");
    window.Type("// mine\n");
    fs::remove(path);
    Frame();
    EXPECT_EQ(window.EditedText(), "void main() {}\n// mine\n");
    Set("Save", "press");
    EXPECT_EQ(ReadText(path), "void main() {}\n// mine\n");
    EXPECT_FALSE(window.HasUnsavedEdits());
    // Unticking "Edit" with edits is refused; without them it goes back to the numbered view.
    window.Type("x");
    Set("Edit", "off");
    EXPECT_TRUE(window.HasUnsavedEdits());
}

// A file that cannot be read (here: over the size limit) cannot be edited, so no save can replace it.
TEST_F(SourceWindowTest, AFileThatCannotBeReadIsNotOfferedForEditing) {
    SourceWindow large(folder.Write("Large.frag", std::string(STAGE_FILE_SIZE_LIMIT + 1, ' ')));
    std::swap(window, large);
    EXPECT_FALSE(Shows("Edit"));
    std::swap(window, large);
    EXPECT_TRUE(Shows("Edit"));
}

// Escape leaves the field; the GUI would also put back the text the field had when it took the keyboard.
TEST_F(SourceWindowTest, EscapeLeavesTheFieldAndKeepsWhatWasTyped) {
    Set("Edit", "on");
    const auto frame = [this] { Frame(); };
    gui.ClickWidget(frame, window.Title().c_str(), "##text");
    gui.Io().AddInputCharacter('x');
    Frame();
    ASSERT_NE(window.EditedText().find('x'), std::string::npos) << "typing reached the field";
    const std::string typed = window.EditedText();
    gui.SetKey(GLFW_KEY_ESCAPE, true);
    Frame();
    gui.SetKey(GLFW_KEY_ESCAPE, false);
    Frame();
    Frame();  // the GUI says who wants the keyboard from the frame before
    EXPECT_EQ(window.EditedText(), typed);
    EXPECT_FALSE(ImGui::GetIO().WantTextInput) << "Escape leaves the field";
}
