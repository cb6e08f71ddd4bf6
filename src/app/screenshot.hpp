// Screenshots of the scene's image (without the GUI windows) as PNG files under screenshots/.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// RGBA pixels, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct ScreenshotResult {
    bool saved = false;
    std::string path;     // where the file was written (when saved)
    std::string message;  // one line for standard output and the window
};

// "<folder>/<scene>-<yyyymmdd-hhmmss><extension>" in local time; with attempt > 0 a "-<attempt>" goes before
// the extension.
std::string StampedPath(const std::string& folder, const std::string& sceneName, std::time_t when, int attempt,
                        const std::string& extension);
// The stamped path for now that nothing in the folder uses yet, not even a link (a write would follow it):
// two files in one second get distinct names. Empty, with the reason in error, when no name is free or the
// folder cannot be looked into. Never throws.
std::string FreeStampedPath(const std::string& folder, const std::string& sceneName, const std::string& extension,
                            std::string& error);

// "screenshots/<scene>-<yyyymmdd-hhmmss>.png"; with attempt > 0 a "-<attempt>" goes before ".png".
std::string ScreenshotPath(const std::string& sceneName, std::time_t when, int attempt = 0);

// Reads colour buffer 0 of the default framebuffer's back buffer (what this frame has drawn so far) as tightly
// packed rows, bottom row first, of 3 (RGB) or 4 (RGBA) bytes per pixel. Leaves the read framebuffer, read
// buffer, pack alignment and pack buffer as it found them. Needs width, height > 0.
std::vector<uint8_t> ReadBackRows(int width, int height, int channels);

// The back buffer as an opaque RGBA image, top row first.
Image ReadBackBuffer(int width, int height);

// Reverses the order of rows of `rowBytes` bytes each (GL's bottom-up rows to an image's top-down ones).
void FlipRows(std::vector<uint8_t>& bytes, size_t rowBytes);

// Encodes top-down rows of 3 (RGB) or 4 (RGBA) bytes per pixel as PNG and writes them; any failure (folder,
// open, write, close) gives false and the reason in error, and removes the partial file if this call created it.
bool WritePng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& rows,
              std::string& error);
bool WritePng(const std::string& path, const Image& image, std::string& error);

// The whole screenshot: checks the size (0 x 0 when the window is minimised), creates screenshots/, picks a
// name nothing in the folder uses (a file, a folder or a link), reads the back buffer and writes it. Every
// failure comes back in the result; nothing throws from the file system.
ScreenshotResult TakeScreenshot(const std::string& sceneName, int width, int height);
