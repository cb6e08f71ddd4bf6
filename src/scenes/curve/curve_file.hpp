// The curves file: the curve editor's two control-point stores with positions and tangents, and which
// curve is shown, as a versioned JSON document.
#pragma once

#include <string>

#include "curves/spline.hpp"
#include "json/json_file.hpp"

constexpr const char* CURVES_FORMAT = "vorlo-curves";
constexpr int CURVES_VERSION = 1;
constexpr const char* DEFAULT_CURVES_FILE = "curves.json";
// Points a curve of a file may hold: far more than anyone places by hand, and still a frame of some 60 ms here
// (25 000 points, which fit in a file, take 1.5 s a frame).
constexpr size_t MAX_CURVE_FILE_POINTS = 1000;

struct CurveDocument {
    ControlPointStore hermitePoints;
    ControlPointStore catmullPoints;
    CurveType curveType = CurveType::Hermite;
};

Json CurvesDocument(const CurveDocument& curves);
// The curves of a valid curves document; throws DocumentError naming the first fault otherwise.
CurveDocument ReadCurvesDocument(const Json& document);

// A whole curves file, or why it cannot be used; nothing when anything is wrong.
struct CurvesLoad {
    CurveDocument curves;
    std::string error;
};
CurvesLoad LoadCurvesFile(const std::string& path);

// Writes only curves that would load again; returns why it did not save, or an empty string.
std::string SaveCurvesFile(const std::string& path, const CurveDocument& curves);
