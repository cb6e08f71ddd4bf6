// Writing the curves' samples as SVG path data.
#include "scenes/curve/curve_svg.hpp"

#include <cstdio>

namespace {
constexpr const char* HERMITE_COLOUR = "#1a7f37";
constexpr const char* CATMULL_COLOUR = "#c62828";

// Fixed notation with three decimals: 400 becomes "400.000" and 12.34567 becomes "12.346".
std::string Coordinate(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Nothing for a curve without samples: an empty path is not valid SVG.
std::string Path(const char* id, const char* colour, const std::vector<Vec2>& samples, int height) {
    if (samples.empty()) return "";
    std::string data;
    // The first sample starts the path with M and each later one adds a straight line with L. In a
    // drawing 900 high, a first sample at (300, 400) becomes "M300.000 500.000".
    for (size_t i = 0; i < samples.size(); ++i)
        data += (i == 0 ? "M" : " L") + Coordinate(samples[i].x) + " " +
                Coordinate(static_cast<float>(height) - samples[i].y);
    return std::string("  <path id=\"") + id + "\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"2\" d=\"" + data + "\"/>\n";
}
}  // namespace

// The viewBox repeats the width and height, so one drawing unit is one window pixel. Catmull-Rom
// comes second and is painted over the Hermite curve where they cross.
std::string CurvesSvg(const std::vector<Vec2>& hermiteSamples, const std::vector<Vec2>& catmullSamples, int width,
                      int height) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " +
           w + " " + h + "\">\n" + Path("hermite", HERMITE_COLOUR, hermiteSamples, height) +
           Path("catmull-rom", CATMULL_COLOUR, catmullSamples, height) + "</svg>\n";
}

std::string SvgPathBeside(const std::string& documentPath) {
    const size_t slash = documentPath.find_last_of('/');
    const size_t dot = documentPath.find_last_of('.');
    // A dot counts only when it belongs to the file name: "maps/curves.json" gives
    // "maps/curves.svg", while "maps.d/curves" has its last dot before the slash and gives
    // "maps.d/curves.svg".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? documentPath.substr(0, dot) : documentPath) + ".svg";
}
