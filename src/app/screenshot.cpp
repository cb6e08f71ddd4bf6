// Back-buffer read-back and PNG writing; stb_image_write encodes in memory, this file writes and checks.
#include "app/screenshot.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "text/excerpt.hpp"

namespace {
constexpr const char* SCREENSHOT_FOLDER = "screenshots";
// Counts attempts 0 to 99: the plain name, then the endings -1 to -99.
constexpr int MAX_NAME_ATTEMPTS = 100;

// The encoder may hand over its output in several pieces, so each call appends to the vector that
// WritePng passes as context.
void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

// Reads errno, so it has to run before another library call can replace the value.
std::string SystemError() { return std::strerror(errno); }
}  // namespace

std::string StampedPath(const std::string& folder, const std::string& sceneName, std::time_t when, int attempt,
                        const std::string& extension) {
    std::tm local{};
    localtime_r(&when, &local);
    // The stamp takes 15 characters (8 digits, a dash, 6 digits) and a terminator, so 32 bytes
    // hold it.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string path = folder + "/" + sceneName + "-" + stamp;
    if (attempt > 0) path += "-" + std::to_string(attempt);
    return path + extension;
}

std::string FreeStampedPath(const std::string& folder, const std::string& sceneName, const std::string& extension,
                            std::string& error) {
    // Read once, so that the attempts share one stamp and differ only in their number.
    const std::time_t now = std::time(nullptr);
    for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS; ++attempt) {
        const std::string path = StampedPath(folder, sceneName, now, attempt, extension);
        std::error_code statusError;
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, statusError);
        // Tested before statusError, because a missing file may set the error code too, and here
        // missing means free.
        if (status.type() == std::filesystem::file_type::not_found) return path;
        // Any other lookup failure ends the search; the name is neither free nor known to be
        // taken.
        if (statusError) {
            error = "cannot look at " + ShownPath(path) + ": " + statusError.message();
            return {};
        }
    }
    error = "all " + std::to_string(MAX_NAME_ATTEMPTS) + " names of this second are taken (" +
            StampedPath(folder, sceneName, now, 0, extension) + " and its numbered versions)";
    return {};
}

std::string ScreenshotPath(const std::string& sceneName, std::time_t when, int attempt) {
    return StampedPath(SCREENSHOT_FOLDER, sceneName, when, attempt, ".png");
}

// Saves the GL state it changes, reads, then puts it back. A GL context must be current.
std::vector<uint8_t> ReadBackRows(int width, int height, int channels) {
    GLint readFramebuffer = 0, readBuffer = 0, packAlignment = 0, packBuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The read buffer belongs to the bound framebuffer, so it is queried only after framebuffer 0
    // is bound.
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GL_BACK);
    // Rows of 3-byte pixels need not end on a multiple of 4: at width 5 a row has 15 bytes, and an
    // alignment of 4 would pad it to 16 and write past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound, glReadPixels would take the pointer as an offset into that buffer
    // instead of writing to rows.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);

    // The cast comes first so that the whole product is computed in size_t, not int.
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * channels);
    glReadPixels(0, 0, width, height, channels == 3 ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, rows.data());

    // Must come before the old framebuffer is bound again, or it would change that one's read
    // buffer.
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
    return rows;
}

// rowBytes must not be 0, since it divides the size.
void FlipRows(std::vector<uint8_t>& bytes, size_t rowBytes) {
    const size_t rows = bytes.size() / rowBytes;
    // With no rows, rows - 1 wraps to a huge value and the rows > 0 test keeps the loop from
    // running. With 3 rows, 0 and 2 swap and the middle one stays.
    for (size_t top = 0, bottom = rows - 1; rows > 0 && top < bottom; ++top, --bottom)
        std::swap_ranges(bytes.begin() + top * rowBytes, bytes.begin() + (top + 1) * rowBytes,
                         bytes.begin() + bottom * rowBytes);
}

Image ReadBackBuffer(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba = ReadBackRows(width, height, 4);
    // GL rows start at the bottom; PNG rows start at the top.
    FlipRows(image.rgba, static_cast<size_t>(width) * 4);
    // The window is opaque; the alpha the scene left behind would show as holes in the file.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    return WritePng(path, image.width, image.height, 4, image.rgba, error);
}

bool WritePng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& rows,
              std::string& error) {
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, channels, rows.data(), width * channels)) {
        error = "cannot encode the image";
        return false;
    }
    std::error_code ignored;
    // Asked before fopen, whose "wb" mode creates the file; afterwards the answer would always be
    // yes.
    const bool existed = std::filesystem::exists(path, ignored);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot open " + ShownPath(path) + ": " + SystemError();
        return false;
    }
    // A full disk shows up at the write or only at the close; both are checked.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Kept now because fclose may overwrite errno.
    const std::string writeError = written ? "" : SystemError();
    // Closes after a failed write too, so the handle is not leaked.
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    error = "cannot write " + ShownPath(path) + ": " + (written ? SystemError() : writeError);
    // Only a file this call created is removed: the path may name a device or someone else's file.
    if (!existed && std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    return false;
}

ScreenshotResult TakeScreenshot(const std::string& sceneName, int width, int height) {
    ScreenshotResult result;
    // Comes first, so a minimised window creates no folder and ReadBackRows gets the positive size
    // it needs.
    if (width <= 0 || height <= 0) {
        result.message = "Screenshot not taken: the window has no image (minimised or 0 x 0)";
        return result;
    }
    std::error_code folderError;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(SCREENSHOT_FOLDER, folderError);
    if (folderError) {
        result.message = std::string("Screenshot not saved: cannot create the folder ") + SCREENSHOT_FOLDER + ": " +
                         folderError.message();
        return result;
    }
    std::string error;
    const std::string path = FreeStampedPath(SCREENSHOT_FOLDER, sceneName, ".png", error);
    if (path.empty()) {
        result.message = "Screenshot not saved: " + error;
        return result;
    }
    // The pixels are read at this point, so the call belongs after the scene is drawn and before
    // the buffers are swapped, which leaves the back buffer undefined.
    if (!WritePng(path, ReadBackBuffer(width, height), error)) {
        result.message = "Screenshot not saved: " + error;
        return result;
    }
    // Earlier returns leave saved false and path empty, with only the message set.
    result.saved = true;
    result.path = path;
    result.message = "Screenshot saved: " + ShownPath(path);
    return result;
}
