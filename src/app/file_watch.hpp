// Notices that the files of a folder changed (modification time or size, a file added or removed) by looking
// at them a few times a second: the shader folder, so that saving a shader redraws with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

class FileWatch {
public:
    // Takes the first look now; nothing has changed yet.
    explicit FileWatch(std::string folder);
    // True once for each look, at most every FILE_WATCH_INTERVAL seconds, that finds the folder's files
    // different from the look before.
    bool Changed(double nowSeconds);

private:
    struct FileState {
        std::filesystem::file_time_type modified;
        std::uintmax_t size;
        bool operator==(const FileState& other) const {
            return modified == other.modified && size == other.size;
        }
    };
    std::map<std::string, FileState> Look() const;

    std::string folder;
    std::map<std::string, FileState> lastLook;
    double lastLookSeconds = 0;
};

// Seconds between two looks: a save shows within a few frames even at the Curve scene's 200 frames a second,
// and a look (a dozen or so file states) costs next to nothing.
constexpr double FILE_WATCH_INTERVAL = 0.25;
