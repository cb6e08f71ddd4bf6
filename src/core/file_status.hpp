// How a panel's last save or load went: one line, shown under its buttons, red when it failed.
#pragma once

#include <string>

struct FileStatus {
    std::string line;
    bool failed = false;

    // `error` from a save or load (empty when it worked), or `done` ("Saved track.json").
    void Report(const std::string& error, const std::string& done) {
        failed = !error.empty();
        line = failed ? error : done;
    }
};

// The file name field of a panel (a text box of any length; a setting "--set \"Label=name\"" fills it).
bool FileNameField(const char* label, std::string* name);
// The status line, wrapped to the window's width; nothing before the first save or load.
void ShowFileStatus(const FileStatus& status);
