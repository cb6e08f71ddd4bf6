// Reading "imgui.ini" with the same care as any other file the program reads.
#include "app/layout_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <imgui.h>

#include <cerrno>
#include <cstring>

#include "text/excerpt.hpp"

namespace {
// Why the file is not used, or an empty string with the file's text in `text`.
std::string ReadLayout(const char* path, std::string& text) {
    // Without O_NONBLOCK, opening a pipe waits for a writer, for ever.
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return errno == ENOENT ? "" : std::string("cannot be read: ") + std::strerror(errno);
    struct stat status;
    std::string error;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "is not a regular file";
    } else if (static_cast<size_t>(status.st_size) > MAX_LAYOUT_FILE_BYTES) {
        error = "is larger than " + std::to_string(MAX_LAYOUT_FILE_BYTES / 1024) + " KB (" +
                std::to_string(status.st_size) + " bytes)";
    } else {
        text.resize(MAX_LAYOUT_FILE_BYTES + 1);
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = read(descriptor, &text[got], text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = std::string("cannot be read: ") + std::strerror(errno);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        text.resize(got);
        if (error.empty() && got > MAX_LAYOUT_FILE_BYTES)
            error = "grew beyond " + std::to_string(MAX_LAYOUT_FILE_BYTES / 1024) + " KB while it was read";
    }
    close(descriptor);
    return error;
}
}  // namespace

std::string LoadLayoutFile(const char* path) {
    if (path == nullptr) return "";  // no layout file at all
    std::string text;
    const std::string error = ReadLayout(path, text);
    if (!error.empty()) {
        // Writing it at exit would block on a pipe, or replace the user's file with a layout it never held.
        ImGui::GetIO().IniFilename = nullptr;
        return ShownPath(path) + ": " + error + "; the window layout is neither read from it nor saved to it";
    }
    // Also marks the layout as loaded, so the GUI never opens the file itself.
    ImGui::LoadIniSettingsFromMemory(text.c_str(), text.size());
    return "";
}
