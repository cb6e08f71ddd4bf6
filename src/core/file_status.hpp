// How a panel's last save or load went: one line, shown under its buttons, red when it failed.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "text/excerpt.hpp"

struct FileStatus {
    std::string line;
    bool failed = false;

    // `error` from a save or load (empty when it worked), or `done` ("Saved track.json"); a line of any length
    // is cut to MAX_MESSAGE_BYTES, so the window showing it stays within what the GUI can draw.
    void Report(const std::string& error, const std::string& done) {
        failed = !error.empty();
        line = Excerpt(failed ? error : done, MAX_MESSAGE_BYTES);
    }
};

// Saved work named on the command line, read before the window opens and kept until the scene can take it.
template <typename Document>
class KeptStartFile {
public:
    // Keeps the document read from path; returns error, which is empty when the read worked.
    std::string Keep(const std::string& path, const std::string& error, Document document) {
        if (!error.empty()) return error;
        keptPath = path;
        kept = std::move(document);
        return "";
    }
    // Calls use(document, path) once with what was kept; nothing when nothing was.
    template <typename Use>
    void Apply(Use use) {
        if (!kept) return;
        use(*kept, keptPath);
        kept.reset();
    }

private:
    std::string keptPath;
    std::optional<Document> kept;
};

// The file name field of a panel (a text box of any length; a setting "--set \"Label=name\"" fills it).
bool FileNameField(const char* label, std::string* name);
// The status line, wrapped to the window's width; nothing before the first save or load.
void ShowFileStatus(const FileStatus& status);
