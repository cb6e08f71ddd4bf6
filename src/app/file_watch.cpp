// Looking at a folder's files for changes; a folder that cannot be read looks empty (and is reported by the
// reload it then causes, not here).
#include "app/file_watch.hpp"

#include <system_error>

FileWatch::FileWatch(std::string folder) : folder(std::move(folder)), lastLook(Look()) {}

bool FileWatch::Changed(double nowSeconds) {
    if (nowSeconds - lastLookSeconds < FILE_WATCH_INTERVAL) return false;
    lastLookSeconds = nowSeconds;
    std::map<std::string, FileState> look = Look();
    if (look == lastLook) return false;
    lastLook = std::move(look);
    return true;
}

std::map<std::string, FileWatch::FileState> FileWatch::Look() const {
    std::map<std::string, FileState> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const auto modified = it->last_write_time(fileError);
        const auto size = it->file_size(fileError);
        if (!fileError) files[it->path().filename().string()] = FileState{modified, size};
    }
    return files;
}
