// The window of one shader file, titled with its name: the text with line numbers, the lines of the last
// compile error marked with the compiler's message, the files the stage includes, and editing in place with
// "Save" (Ctrl+S while the text has the keyboard). Edits are never lost: a file that changes on disk while the
// window holds unsaved edits is not read into it (the window says so and offers the disk's version), and a
// save that fails says why and keeps the text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "render/stage_source.hpp"

class SourceWindow {
public:
    explicit SourceWindow(std::string path);

    // Shows the window (again) and scrolls to line (from 1) in the next frame; 0 leaves the scroll as it is.
    void Open(int line);
    // Builds the window while it is open. messages: the compiler's messages of the last failed reload, any file.
    // Returns the path of an included file whose button was pressed, or an empty string.
    std::string Draw(const std::vector<CompileMessage>& messages);

    bool IsOpen() const { return open; }
    const std::string& Path() const { return path; }
    const std::string& Title() const { return title; }
    bool HasUnsavedEdits() const { return editing && edited != diskText; }
    // The text being edited, and what typing in the field does to it (test seams).
    const std::string& EditedText() const { return edited; }
    void Type(const std::string& text) { edited += text; }
    const std::string& Status() const { return status; }
    // The program was asked to close while this window holds unsaved edits: it shows itself and says so.
    void WarnOfClose();

private:
    struct DiskState {
        bool exists = false;
        std::filesystem::file_time_type modified{};
        std::uintmax_t size = 0;
        bool operator==(const DiskState& other) const {
            return exists == other.exists && modified == other.modified && size == other.size;
        }
    };

    DiskState LookAtDisk() const;
    void ReadFromDisk();
    void FollowTheDisk();
    void Save();
    void DrawStatus();
    void DrawIncludes(std::string& pressed);
    void DrawMessages(const std::vector<CompileMessage>& messages);
    void DrawLines(const std::vector<CompileMessage>& messages);
    void DrawEditor();

    std::string path;
    std::string title;
    bool open = true;
    int scrollToLine = 0;

    std::string diskText;             // the file as last read (or saved)
    std::vector<std::string> lines;   // diskText cut into lines, for the numbered view
    std::string readError;            // why the file could not be read, or empty
    DiskState disk;                   // what the disk held when diskText was read
    bool diskChangedUnderEdits = false;  // the file changed on disk while the window held unsaved edits
    std::vector<std::string> includes;   // the files the stage includes, in the order first met

    bool editing = false;
    std::string edited;  // the text field's text while editing
    int cursorLine = 0;  // the line of the field's cursor while it has the keyboard
    std::string status;  // the last save's outcome
    bool statusIsError = false;
};
