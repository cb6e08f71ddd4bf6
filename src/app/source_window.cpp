// A shader file's window: following the disk, the numbered view with the compiler's marks, the editor, saving.
//
// Contents: the disk -- the window -- the numbered view -- the editor and saving
#include "app/source_window.hpp"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/panel.hpp"
#include "core/widget_layout.hpp"
#include "json/json_file.hpp"

namespace fs = std::filesystem;

namespace {
// The lower middle, beside "Shaders" and below the middle of the picture.
const ImVec2 FIRST_PLACE(318, 505);
const ImVec2 FIRST_SIZE(402, 285);
const ImVec4 ERROR_TEXT(1.0f, 0.45f, 0.4f, 1.0f);
const ImVec4 WARNING_TEXT(1.0f, 0.8f, 0.3f, 1.0f);
const ImU32 ERROR_LINE_BACKGROUND = IM_COL32(150, 30, 30, 160);
// A line longer than this shows cut, with a mark (the editor shows it whole).
constexpr size_t SHOWN_LINE_LENGTH = 240;
constexpr size_t SHOWN_MESSAGE_LENGTH = 160;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string Shortened(const std::string& text, size_t length) {
    return text.size() <= length ? text : text.substr(0, length) + " [...]";
}

// The GUI font has no glyph for bytes that are not ASCII; show them as '?'.
std::string Printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 0x80 || (c < 0x20 && c != '\t')) c = '?';
    return out;
}

bool IsReadOnly(const std::string& path) {
    std::error_code error;
    const fs::perms perms = fs::status(path, error).permissions();
    if (error || !fs::exists(path, error)) return false;
    return (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
}
}  // namespace

SourceWindow::SourceWindow(std::string filePath) : path(std::move(filePath)) {
    title = fs::path(path).filename().string();
    ReadFromDisk();
}

// ---- the disk ----------------------------------------------------------------------------------

SourceWindow::DiskState SourceWindow::LookAtDisk() const {
    DiskState state;
    std::error_code error;
    state.exists = fs::is_regular_file(path, error);
    if (!state.exists) return state;
    state.modified = fs::last_write_time(path, error);
    state.size = fs::file_size(path, error);
    return state;
}

void SourceWindow::ReadFromDisk() {
    disk = LookAtDisk();
    const StageFileText read = ReadStageFile(path);
    readError = read.problem == StageProblem::None ? "" : read.message;
    diskText = read.text;
    lines = SplitLines(diskText);
    const StageSource stage = ReadStageSource(path);
    includes.assign(stage.files.begin() + (stage.files.empty() ? 0 : 1), stage.files.end());
    diskChangedUnderEdits = false;
}

// A change on disk (another editor, a copy) comes into the window unless the window holds edits of its own.
void SourceWindow::FollowTheDisk() {
    if (LookAtDisk() == disk) return;
    if (HasUnsavedEdits()) {
        diskChangedUnderEdits = true;
        disk = LookAtDisk();  // noticed once; the edits stay until the user takes the disk's version or saves
        return;
    }
    ReadFromDisk();
    if (editing) edited = diskText;
}

// ---- the window ----------------------------------------------------------------------------------

void SourceWindow::WarnOfClose() {
    open = true;
    status = "Unsaved edits: \"Save\" keeps them; closing the program again drops them.";
    statusIsError = true;
}

void SourceWindow::Open(int line) {
    open = true;
    if (line > 0) scrollToLine = line;
    ImGui::SetWindowFocus(title.c_str());
}

std::string SourceWindow::Draw(const std::vector<CompileMessage>& messages) {
    std::string pressedInclude;
    if (!open) return pressedInclude;
    FollowTheDisk();
    ImGui::SetNextWindowPos(FIRST_PLACE, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(FIRST_SIZE, ImGuiCond_FirstUseEver);
    ImGuiWindowFlags flags = HasUnsavedEdits() ? ImGuiWindowFlags_UnsavedDocument : 0;
    if (panelsHidden) flags |= ImGuiWindowFlags_NoInputs;
    // While it holds unsaved edits the window has no close button: closing it must not look like discarding.
    if (!ImGui::Begin(title.c_str(), HasUnsavedEdits() ? nullptr : &open, flags)) {
        ImGui::End();
        return pressedInclude;
    }
    const bool wasEditing = editing;
    // A file that could not be read is not edited: its text is not here, and a save would replace it.
    if (editing || readError.empty()) PanelCheckbox("Edit", &editing);
    if (editing && !wasEditing) edited = diskText;
    if (!editing && wasEditing && edited != diskText) {
        editing = true;  // unticking would drop the edits
        status = "Save the edits first, or take the disk's version";
        statusIsError = true;
    }
    if (editing) {
        ImGui::SameLine();
        if (PanelButton("Save")) Save();
        ImGui::SameLine();
        ImGui::TextDisabled(cursorLine > 0 ? "Ctrl+S  line %d" : "Ctrl+S", cursorLine);
    }
    ImGui::SameLine();
    ImGui::TextDisabled("%s", Printable(path).c_str());
    DrawStatus();
    DrawIncludes(pressedInclude);

    std::vector<CompileMessage> mine;
    for (const CompileMessage& message : messages)
        if (message.file == path) mine.push_back(message);
    DrawMessages(mine);
    if (editing)
        DrawEditor();
    else
        DrawLines(mine);
    ImGui::End();
    return pressedInclude;
}

void SourceWindow::DrawStatus() {
    if (diskChangedUnderEdits) {
        ImGui::TextColored(WARNING_TEXT, "The file changed on disk. Your edits are kept here; saving writes them over it.");
        if (PanelButton("Take the disk's version")) {
            ReadFromDisk();
            edited = diskText;
            status.clear();
        }
    }
    if (!readError.empty()) ImGui::TextColored(ERROR_TEXT, "Cannot read the file: %s", readError.c_str());
    if (!disk.exists && editing)
        ImGui::TextColored(WARNING_TEXT, "The file is not on the disk (deleted or moved): \"Save\" writes it again.");
    if (!status.empty()) {
        ImGui::PushTextWrapPos(0);
        if (statusIsError)
            ImGui::TextColored(ERROR_TEXT, "%s", Printable(status).c_str());
        else
            ImGui::TextUnformatted(Printable(status).c_str());
        ImGui::PopTextWrapPos();
    }
}

void SourceWindow::DrawIncludes(std::string& pressed) {
    if (includes.empty()) return;
    ImGui::TextUnformatted("Includes:");
    for (const std::string& include : includes) {
        ImGui::SameLine();
        if (PanelButton(fs::path(include).filename().string().c_str())) pressed = include;
    }
}

// ---- the numbered view ---------------------------------------------------------------------------------

// Each compile message of this file as a button that goes to its line (scrolls there, or puts the editor's
// cursor there), with the message beside it.
void SourceWindow::DrawMessages(const std::vector<CompileMessage>& messages) {
    for (size_t i = 0; i < messages.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        const std::string label = "Line " + std::to_string(messages[i].line);
        if (PanelButton(label.c_str())) scrollToLine = messages[i].line;
        ImGui::PopID();
        ImGui::SameLine();
        ImGui::TextColored(ERROR_TEXT, "%s", Printable(Shortened(messages[i].text, SHOWN_MESSAGE_LENGTH)).c_str());
    }
}

// The text with line numbers, the marked lines on a red ground with their messages beside them.
void SourceWindow::DrawLines(const std::vector<CompileMessage>& messages) {
    ImGui::BeginChild("lines", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
    const float lineHeight = ImGui::GetTextLineHeightWithSpacing();
    if (scrollToLine > 0) {
        // The line a third of the way down, so the lines before it show too.
        ImGui::SetScrollY(std::max(0.0f, (scrollToLine - 1) * lineHeight - ImGui::GetWindowHeight() / 3));
        scrollToLine = 0;
    }
    const int digits = static_cast<int>(std::to_string(lines.size()).size());
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(lines.size()), lineHeight);
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const int number = row + 1;
            const auto marked = std::find_if(messages.begin(), messages.end(),
                                             [number](const CompileMessage& m) { return m.line == number; });
            if (marked != messages.end()) {
                const ImVec2 corner = ImGui::GetCursorScreenPos();
                ImGui::GetWindowDrawList()->AddRectFilled(
                    corner, ImVec2(corner.x + ImGui::GetWindowWidth() + ImGui::GetScrollX(), corner.y + lineHeight),
                    ERROR_LINE_BACKGROUND);
            }
            ImGui::TextDisabled("%*d", digits, number);
            ImGui::SameLine();
            ImGui::TextUnformatted(Printable(Shortened(lines[static_cast<size_t>(row)], SHOWN_LINE_LENGTH)).c_str());
            if (marked != messages.end()) {
                ImGui::SameLine();
                ImGui::TextColored(ERROR_TEXT, "  <- %s",
                                   Printable(Shortened(marked->text, SHOWN_MESSAGE_LENGTH)).c_str());
            }
        }
    }
    ImGui::EndChild();
}

// ---- the editor and saving -------------------------------------------------------------------------------

namespace {
struct EditorCursor {
    int* goTo;  // the line (from 1) to put the cursor on, once; 0: none
    int* line;  // the cursor's line, for the header
};

// Puts the field's cursor at the start of the line asked for, which scrolls the field there, and notes the
// cursor's line.
int FollowCursor(ImGuiInputTextCallbackData* data) {
    const EditorCursor& cursor = *static_cast<EditorCursor*>(data->UserData);
    if (*cursor.goTo > 0) {
        int at = 0;
        for (int current = 1; current < *cursor.goTo && at < data->BufTextLen; ++at)
            if (data->Buf[at] == '\n') ++current;
        data->CursorPos = data->SelectionStart = data->SelectionEnd = at;
        *cursor.goTo = 0;
    }
    *cursor.line = 1 + static_cast<int>(std::count(data->Buf, data->Buf + data->CursorPos, '\n'));
    return 0;
}
}  // namespace

void SourceWindow::DrawEditor() {
    const ImGuiIO& io = ImGui::GetIO();
    if (scrollToLine > 0) ImGui::SetKeyboardFocusHere();  // the cursor moves while the field is active
    // Escape in a GUI text field puts back the text it had when it took the keyboard: here that could be
    // minutes of work. Escape only leaves the field.
    const std::string beforeEscape = ImGui::IsKeyPressed(GLFW_KEY_ESCAPE, false) ? edited : std::string();
    EditorCursor cursor{&scrollToLine, &cursorLine};
    ImGui::InputTextMultiline("##text", &edited, ImVec2(-1, -1),
                              ImGuiInputTextFlags_AllowTabInput | ImGuiInputTextFlags_CallbackAlways, FollowCursor,
                              &cursor);
    if (ImGui::IsKeyPressed(GLFW_KEY_ESCAPE, false)) edited = beforeEscape;
    widgetLayout.Record("Text");
    // Ctrl+S saves while the window has the keyboard (the field takes no character while Ctrl is held).
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) && io.KeyCtrl &&
        ImGui::IsKeyPressed(GLFW_KEY_S, false))
        Save();
}

// Like every save of the program: a new file beside the old, renamed over it, so the file is whole or as it was.
void SourceWindow::Save() {
    statusIsError = true;
    if (IsReadOnly(path)) {
        status = "Not saved: the file is read-only. Your edits are kept here.";
        return;
    }
    const std::string error = WriteFileReplacing(path, edited);
    if (!error.empty()) {
        status = "Not saved: " + error + ". Your edits are kept here.";
        return;
    }
    ReadFromDisk();
    edited = diskText;
    statusIsError = false;
    status = "Saved; with \"Reload on save\" the programs rebuild from it (F5 otherwise).";
}
