// Any bytes as a curves file: read whole or refused with one short line; curves that are read save and read
// back the same, and sample without a fault.
#include "curves/spline.hpp"
#include "fuzz_support.hpp"
#include "scenes/curve/curve_file.hpp"

namespace {
bool SameStores(const ControlPointStore& a, const ControlPointStore& b) {
    if (a.Count() != b.Count()) return false;
    for (int32_t key = 1; key <= a.Count(); ++key)
        if (!(a.At(key).position == b.At(key).position) || !(a.At(key).tangent == b.At(key).tangent)) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<CurveDocument> read = ReadDocumentBytes(data, size, ReadCurvesDocument);
    if (!read) return 0;
    const CurveDocument& curves = *read;
    const JsonRead again = ParseJson(LayOutDocument(CurvesDocument(curves)));
    FUZZ_CHECK(again.error.empty());
    const CurveDocument back = ReadCurvesDocument(again.document);
    FUZZ_CHECK(back.curveType == curves.curveType);
    FUZZ_CHECK(SameStores(back.hermitePoints, curves.hermitePoints));
    FUZZ_CHECK(SameStores(back.catmullPoints, curves.catmullPoints));
    std::vector<Vec2> samples;
    for (bool loop : {false, true}) {
        SampleHermiteCurve(curves.hermitePoints, loop, 3, samples);
        SampleCatmullRomCurve(curves.catmullPoints, loop, 3, samples);
    }
    return 0;
}
