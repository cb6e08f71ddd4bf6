// Writing and reading the curves file; curves are only accepted whole: numbers in a sane range, enough
// Catmull-Rom points, no tangents on Catmull-Rom points and no Hermite segment shrunk to a point.
#include "scenes/curve/curve_file.hpp"

#include "json/json_fields.hpp"
#include "text/excerpt.hpp"

namespace {
// Turns a CurveDocument into JSON and back, with one strict reader behind both directions:
// LoadCurvesFile and SaveCurvesFile each hand ReadCurvesDocument to the shared JSON file helpers.
// The reader builds both point stores first and then checks them as whole curves. Checks that fail
// here throw a DocumentError whose text names the list or entry at fault. Store keys count from 1
// but JSON entries from 0, so messages about a stored point use key - 1.
constexpr const char* HERMITE_NAME = "hermite";
constexpr const char* CATMULL_NAME = "catmull-rom";

Json Numbers(const Vec2& v) { return Json::array({v.x, v.y}); }

// Writes position and tangent only; a point's drag flags are editing state and stay out of the
// file.
Json StoreDocument(const ControlPointStore& points) {
    Json list = Json::array();
    for (int32_t key = 1; key <= points.Count(); ++key) {
        const ControlPoint& point = points.At(key);
        list.push_back({{"position", Numbers(point.position)}, {"tangent", Numbers(point.tangent)}});
    }
    return list;
}

Vec2 ReadVec2(const Json& value, const std::string& path) {
    float xy[2];
    ReadNumbers(value, path, xy, 2);
    return {xy[0], xy[1]};
}

// The index is the JSON one, from 0: ("hermitePoints", 2) gives "hermitePoints[2]".
std::string ItemPath(const char* list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

ControlPointStore ReadStore(const Json& document, const char* name) {
    const Json& list = ExpectList(document.at(name), name);
    // Tested before a single point is read, so an oversized list is refused without building a
    // store: 1000 points pass, 1001 do not.
    if (list.size() > MAX_CURVE_FILE_POINTS)
        throw DocumentError(std::string(name) + " holds " + std::to_string(list.size()) +
                            " points; a curve of a file has at most " + std::to_string(MAX_CURVE_FILE_POINTS));
    ControlPointStore points;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = ItemPath(name, i);
        ExpectFields(list[i], path, {"position", "tangent"});
        ControlPoint point;
        point.position = ReadVec2(list[i].at("position"), FieldPath(path, "position"));
        point.tangent = ReadVec2(list[i].at("tangent"), FieldPath(path, "tangent"));
        points.Append(point);
    }
    return points;
}

// The names must match exactly, so "Hermite" is refused. The message uses dump() because the value
// may be something other than a string.
CurveType ReadCurveType(const Json& value) {
    if (value == HERMITE_NAME) return CurveType::Hermite;
    if (value == CATMULL_NAME) return CurveType::CatmullRom;
    throw DocumentError(std::string("curveType must be \"") + HERMITE_NAME + "\" or \"" + CATMULL_NAME + "\", not " +
                        Excerpt(value.dump()));
}

// An exact test with no tolerance: a tangent of 0.000001 counts as a direction, and -0 counts as
// zero.
bool IsZero(const Vec2& v) { return v.x == 0 && v.y == 0; }

// A Hermite segment whose ends lie on one spot has a length only through its tangents; the segment from
// the last point back to the first counts too, since "Loop" draws it.
void ExpectHermiteLengths(const ControlPointStore& points) {
    for (int32_t key = 1; key <= points.Count(); ++key) {
        // Wraps the last key to the first: with 4 points, key 3 gives 4 and key 4 gives 4 % 4 + 1
        // = 1. A single point is its own successor. An empty store never enters the loop, so there
        // is no remainder by zero and an empty Hermite list is accepted.
        const int32_t next = key % points.Count() + 1;
        const ControlPoint& a = points.At(key);
        const ControlPoint& b = points.At(next);
        // One nonzero tangent at either end is enough to let two points share a spot.
        if (!(a.position == b.position && IsZero(a.tangent) && IsZero(b.tangent))) continue;
        if (key == next)
            throw DocumentError(ItemPath("hermitePoints", 0) +
                                " is the only point and its tangent is zero: its closed curve has no length");
        throw DocumentError(ItemPath("hermitePoints", key - 1) + " and " + ItemPath("hermitePoints", next - 1) +
                                " lie on one spot with zero tangents: the curve between them has no length");
    }
}

// Points the editor appends to this store pass the tangent check, since Point() gives them a zero
// tangent by default, and its removal stops at the same minimum count.
void ExpectCatmullPoints(const ControlPointStore& points) {
    if (points.Count() < MIN_CATMULL_POINTS)
        throw DocumentError("catmullPoints holds " + std::to_string(points.Count()) +
                            " points; a Catmull-Rom curve needs at least " + std::to_string(MIN_CATMULL_POINTS));
    for (int32_t key = 1; key <= points.Count(); ++key)
        if (!IsZero(points.At(key).tangent))
            throw DocumentError(ItemPath("catmullPoints", key - 1) +
                                ".tangent must be [0, 0]: Catmull-Rom points take theirs from their neighbours");
}
}  // namespace

Json CurvesDocument(const CurveDocument& curves) {
    Json document = DocumentHeader(CURVES_FORMAT, CURVES_VERSION);
    // Any type other than CatmullRom is written as Hermite.
    document["curveType"] = curves.curveType == CurveType::CatmullRom ? CATMULL_NAME : HERMITE_NAME;
    document["hermitePoints"] = StoreDocument(curves.hermitePoints);
    document["catmullPoints"] = StoreDocument(curves.catmullPoints);
    return document;
}

CurveDocument ReadCurvesDocument(const Json& document) {
    ExpectHeader(document, CURVES_FORMAT, CURVES_VERSION);
    ExpectFields(document, "", {"format", "version", "curveType", "hermitePoints", "catmullPoints"});
    CurveDocument curves;
    curves.curveType = ReadCurveType(document.at("curveType"));
    curves.hermitePoints = ReadStore(document, "hermitePoints");
    curves.catmullPoints = ReadStore(document, "catmullPoints");
    // Runs once both stores are read, so a malformed entry in catmullPoints is reported ahead of a
    // Hermite segment without length.
    ExpectHermiteLengths(curves.hermitePoints);
    ExpectCatmullPoints(curves.catmullPoints);
    return curves;
}

CurvesLoad LoadCurvesFile(const std::string& path) {
    CurvesLoad load;
    load.curves = LoadDocument(path, ReadCurvesDocument, load.error);
    return load;
}

std::string SaveCurvesFile(const std::string& path, const CurveDocument& curves) {
    // Handing over the reader holds a save to the rules of a load. The editor sets no upper limit
    // when it appends, so a curve of 1001 points can be drawn but is refused here, with the reason
    // returned.
    return SaveDocument(path, CurvesDocument(curves), ReadCurvesDocument);
}
