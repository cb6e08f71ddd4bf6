// PNG reading through stb_image, and the per-pixel comparison with its difference picture.
#include "support/image_compare.hpp"

#include <algorithm>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

// Loads PNG files into memory as RGBA and measures how far two such images differ. The caller's
// image is filled only once decoding has succeeded, so a failed read leaves it as it was. The
// comparison then walks both byte arrays in step, four bytes a pixel.
bool ReadPng(const std::string& path, Image& image, std::string& error) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

ImageDifference CompareImages(const Image& expected, const Image& actual, int channelTolerance) {
    ImageDifference result;
    result.sameSize = expected.width == actual.width && expected.height == actual.height &&
                      expected.rgba.size() == actual.rgba.size();
    // The total stays 0 here, which makes Share() report 1.0, a complete mismatch.
    if (!result.sameSize) return result;
    result.total = static_cast<uint64_t>(actual.width) * actual.height;
    result.picture = actual;
    for (size_t p = 0; p < actual.rgba.size(); p += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(expected.rgba[p + c]) - int(actual.rgba[p + c])));
        uint8_t* out = &result.picture.rgba[p];
        if (worst > channelTolerance) {
            ++result.differing;
            out[0] = 255;
            // A larger error gives a purer red: off by 10 leaves 150 in green and blue, off by 160
            // or more leaves 0.
            out[1] = out[2] = static_cast<uint8_t>(std::max(0, 160 - worst));
        } else {
            // Dividing by 9 gives a third of the mean, so white becomes 85.
            const uint8_t grey = static_cast<uint8_t>((int(out[0]) + int(out[1]) + int(out[2])) / 9);
            out[0] = out[1] = out[2] = grey;
        }
        out[3] = 255;
    }
    return result;
}
