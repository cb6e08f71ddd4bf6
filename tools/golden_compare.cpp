// Compares a rendered image with its reference: a pixel differs when a channel is off by more than 8 of 255, and
// the images differ when more than 0.5 % of the pixels do. Writes a difference picture for a person to look at.
// Usage: golden_compare REFERENCE.png ACTUAL.png DIFFERENCE.png
// Exit status: 0 alike, 1 different (difference picture written), 2 an image could not be read or written.
#include <cstdio>
#include <string>

#include "support/image_compare.hpp"

namespace {
constexpr int CHANNEL_TOLERANCE = 8;
constexpr double MAX_DIFFERING_SHARE = 0.005;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: golden_compare REFERENCE.png ACTUAL.png DIFFERENCE.png\n");
        return 2;
    }
    Image reference, actual;
    std::string error;
    if (!ReadPng(argv[1], reference, error) || !ReadPng(argv[2], actual, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const ImageDifference difference = CompareImages(reference, actual, CHANNEL_TOLERANCE);
    if (!difference.sameSize) {
        std::printf("sizes differ: reference %d x %d, actual %d x %d\n", reference.width, reference.height,
                    actual.width, actual.height);
        return 1;
    }
    std::printf("%llu of %llu pixels differ by more than %d of 255 (%.3f %%, at most %.1f %% allowed)\n",
                static_cast<unsigned long long>(difference.differing),
                static_cast<unsigned long long>(difference.total), CHANNEL_TOLERANCE, 100.0 * difference.Share(),
                100.0 * MAX_DIFFERING_SHARE);
    if (difference.Share() <= MAX_DIFFERING_SHARE) return 0;
    if (!WritePng(argv[3], difference.picture, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return 1;
}
