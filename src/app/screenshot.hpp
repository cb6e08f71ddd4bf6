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

// "screenshots/<scene>-<yyyymmdd-hhmmss>.png"; with attempt > 0 a "-<attempt>" goes before ".png".
std::string ScreenshotPath(const std::string& sceneName, std::time_t when, int attempt = 0);

// Reads colour buffer 0 of the default framebuffer's back buffer (what this frame has drawn so far).
// Leaves the read framebuffer, read buffer and pack alignment as it found them. Needs width, height > 0.
Image ReadBackBuffer(int width, int height);

// Encodes the image as PNG and writes it; any failure (folder, open, write, close) gives false and the
// reason in error, and removes the partial file if this call created it.
bool WritePng(const std::string& path, const Image& image, std::string& error);

// The whole screenshot: checks the size (0 x 0 when the window is minimised), creates screenshots/, picks a
// name no earlier screenshot uses, reads the back buffer and writes it.
ScreenshotResult TakeScreenshot(const std::string& sceneName, int width, int height);
