// The editor's two curves as an SVG drawing: one path through each curve's samples, to open in a browser or
// a drawing program.
#pragma once

#include <string>
#include <vector>

#include "curves/vec2.hpp"

// A width x height drawing with the Hermite and the Catmull-Rom samples as two paths. The samples are in
// window pixels from the bottom-left corner; SVG counts y from the top, so y is turned over.
std::string CurvesSvg(const std::vector<Vec2>& hermiteSamples, const std::vector<Vec2>& catmullSamples, int width,
                      int height);

// Where "Export SVG" writes beside a curves file: its name with ".svg" for the extension.
std::string SvgPathBeside(const std::string& documentPath);
