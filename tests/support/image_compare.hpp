// Reading PNG files and comparing two images pixel by pixel, for the reference-image tests.
#pragma once

#include <cstdint>
#include <string>

#include "app/screenshot.hpp"

// Reads a PNG as RGBA, top row first. False, with the reason, when it cannot.
bool ReadPng(const std::string& path, Image& image, std::string& error);

struct ImageDifference {
    bool sameSize = false;
    uint64_t differing = 0;  // pixels with a channel off by more than the tolerance
    uint64_t total = 0;
    Image picture;  // the actual image dimmed to grey, differing pixels in red (empty when the sizes differ)

    double Share() const { return total ? static_cast<double>(differing) / static_cast<double>(total) : 1.0; }
};

// A pixel differs when any of R, G, B or A is off by more than channelTolerance (0 to 255).
ImageDifference CompareImages(const Image& expected, const Image& actual, int channelTolerance);
