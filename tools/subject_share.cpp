// How much of what a view draws its subject takes away: the share of the drawn pixels (those that differ from
// the background in either image) that differ between the view and the view with its subject set. The
// background is the colour most pixels of the view have (black, or the Final scene's sky), so thin lines
// (the Curve scene) count as much as a filled terrain.
// Usage: subject_share VIEW.png WITHOUT.png MINIMUM
// Prints the share; exit status 0 when it is at least MINIMUM (0 to 1), 1 below it, 2 an image could not be read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "support/image_compare.hpp"

namespace {
// A pixel differs when a channel is off by more than this (of 255): shading noise is not a change.
constexpr int CHANNEL_TOLERANCE = 24;

uint32_t Colour(const Image& image, size_t pixel) {
    const uint8_t* p = &image.rgba[pixel * 4];
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

bool Differ(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xff), cb = static_cast<int>((b >> shift) & 0xff);
        if (std::abs(ca - cb) > CHANNEL_TOLERANCE) return true;
    }
    return false;
}

uint32_t MostCommonColour(const Image& image) {
    std::map<uint32_t, size_t> counts;
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < pixels; ++i) ++counts[Colour(image, i)];
    uint32_t best = 0;
    size_t bestCount = 0;
    for (const auto& [colour, count] : counts)
        if (count > bestCount) best = colour, bestCount = count;
    return best;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: subject_share VIEW.png WITHOUT.png MINIMUM\n");
        return 2;
    }
    Image view, without;
    std::string error;
    if (!ReadPng(argv[1], view, error) || !ReadPng(argv[2], without, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (view.width != without.width || view.height != without.height) {
        std::fprintf(stderr, "the images differ in size\n");
        return 2;
    }
    const uint32_t background = MostCommonColour(view);
    size_t drawn = 0, changed = 0;
    const size_t pixels = static_cast<size_t>(view.width) * view.height;
    for (size_t i = 0; i < pixels; ++i) {
        const uint32_t a = Colour(view, i), b = Colour(without, i);
        if (!Differ(a, background) && !Differ(b, background)) continue;
        ++drawn;
        if (Differ(a, b)) ++changed;
    }
    const double share = drawn ? static_cast<double>(changed) / static_cast<double>(drawn) : 0.0;
    std::printf("%.3f (%zu of %zu drawn pixels change)\n", share, changed, drawn);
    return share >= std::atof(argv[3]) ? 0 : 1;
}
