// The curves file: a save and a load give the editor back bit for bit, odd values included, and every kind
// of bad curves file is refused whole with its own message.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "json/json_fields.hpp"
#include "scenes/curve/curve_file.hpp"
#include "scenes/curve/curve_scene.hpp"
#include "support/temp_folder.hpp"

namespace {
// Compares the bytes, because == would call -0.0f and 0.0f equal and hide a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const Vec2& a, const Vec2& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

// Keys run from 1 to Count(). The count is asserted first, so a short store ends this helper
// before At() is asked for a key that one side lacks; the calling test still goes on, as an ASSERT
// leaves only the function it stands in.
void ExpectSameStore(const ControlPointStore& actual, const ControlPointStore& expected, const char* name) {
    ASSERT_EQ(actual.Count(), expected.Count()) << name;
    for (int32_t key = 1; key <= actual.Count(); ++key) {
        EXPECT_TRUE(SameBits(actual.At(key).position, expected.At(key).position)) << name << " position " << key;
        EXPECT_TRUE(SameBits(actual.At(key).tangent, expected.At(key).tangent)) << name << " tangent " << key;
    }
}

// The default zero tangent suits Catmull-Rom points, since the loader refuses one with any other
// tangent.
ControlPoint Point(Vec2 position, Vec2 tangent = {}) { return {position, tangent, false, false}; }

// Values that a careless writer or reader would change: negative zero, the smallest normal and a
// subnormal float, the range's ends, and values with no short decimal form.
CurveDocument OddCurves() {
    CurveDocument curves;
    // Every odd value has to survive as text: std::nextafter(0.0f, 1.0f) is the smallest subnormal
    // float, and the two MAX_DOCUMENT_NUMBER coordinates sit exactly on the limit, which still has
    // to load.
    curves.hermitePoints = {Point({-0.0f, 400}, {FLT_MIN, -0.0f}),
                            Point({MAX_DOCUMENT_NUMBER, -MAX_DOCUMENT_NUMBER}, {1.0f / 3.0f, -FLT_MIN}),
                            Point({0.1f, 512.5f}, {std::nextafter(0.0f, 1.0f), 99.99999f})};
    // Five points with zero tangents keep within the loader's rules for this curve: at least 4
    // points, each tangent [0, 0]. The last x is one float inside the limit, so rounding it while
    // writing would show up as changed bits.
    curves.catmullPoints = {Point({300, 350}), Point({-0.0f, 0.3f}), Point({FLT_MIN, 1e-3f}), Point({700, 350}),
                            Point({std::nextafter(MAX_DOCUMENT_NUMBER, 0.0f), 2})};
    curves.curveType = CurveType::CatmullRom;
    return curves;
}

TEST(CurveFile, SaveThenLoadGivesTheSameCurvesBitForBit) {
    TempFolder folder;
    CurveScene edited;
    edited.Load(OddCurves());
    // Set after Load and different from the default, so the check on loaded.loop below can tell
    // whether the option travelled through the file.
    edited.loop = true;
    const std::string path = folder.File("curves.json");
    ASSERT_EQ(SaveCurvesFile(path, edited.Document()), "");

    const CurvesLoad load = LoadCurvesFile(path);
    ASSERT_EQ(load.error, "");
    CurveScene loaded;
    // Puts the receiving scene in the middle of a drag, with both the point's flag and the scene's
    // flag set, as if "Load" came while a point was held.
    loaded.hermitePoints.At(1).draggingPosition = loaded.positionDragActive = true;
    loaded.Load(load.curves);
    ExpectSameStore(loaded.hermitePoints, edited.hermitePoints, "hermite");
    ExpectSameStore(loaded.catmullPoints, edited.catmullPoints, "catmull");
    EXPECT_EQ(loaded.curveType, CurveType::CatmullRom);
    EXPECT_FALSE(loaded.positionDragActive) << "a load ends a drag";
    EXPECT_FALSE(loaded.loop) << "drawing options are not part of the file";

    // Saving what was loaded has to give the same text, so a document does not drift over repeated
    // saves and loads.
    const std::string again = folder.File("again.json");
    ASSERT_EQ(SaveCurvesFile(again, loaded.Document()), "");
    EXPECT_EQ(ReadText(again), ReadText(path));
}

TEST(CurveFile, WritesTheStartingCurvesReadably) {
    TempFolder folder;
    const std::string path = folder.File("curves.json");
    ASSERT_EQ(SaveCurvesFile(path, CurveScene().Document()), "");
    // Pins the whole layout: field order, indentation, one line for each point and a decimal in
    // whole numbers. A change to the writer that still loads correctly fails here.
    EXPECT_EQ(ReadText(path),
              "{\n"
              "  \"format\": \"vorlo-curves\",\n"
              "  \"version\": 1,\n"
              "  \"curveType\": \"hermite\",\n"
              "  \"hermitePoints\": [\n"
              "    {\"position\":[300.0,400.0],\"tangent\":[100.0,0.0]},\n"
              "    {\"position\":[700.0,400.0],\"tangent\":[0.0,100.0]}\n"
              "  ],\n"
              "  \"catmullPoints\": [\n"
              "    {\"position\":[300.0,350.0],\"tangent\":[0.0,0.0]},\n"
              "    {\"position\":[400.0,450.0],\"tangent\":[0.0,0.0]},\n"
              "    {\"position\":[600.0,450.0],\"tangent\":[0.0,0.0]},\n"
              "    {\"position\":[700.0,350.0],\"tangent\":[0.0,0.0]}\n"
              "  ]\n"
              "}\n");
}

// As many points as a file may hold load; one more is refused (see BAD_CURVES).
TEST(CurveFile, ACurveOfTheMostPointsAFileHoldsRoundTrips) {
    TempFolder folder;
    CurveDocument curves = CurveScene().Document();
    // The count is read before the point is appended, so the new points lie at x = 2, 3, 4 and so
    // on up to 999. Different spots and non-zero tangents keep the curve clear of the refusals for
    // segments without length.
    while (static_cast<size_t>(curves.hermitePoints.Count()) < MAX_CURVE_FILE_POINTS)
        curves.hermitePoints.Append(Point({static_cast<float>(curves.hermitePoints.Count()), 5}, {1, 0}));
    const std::string path = folder.File("curves.json");
    ASSERT_EQ(SaveCurvesFile(path, curves), "");
    // The error needs no check of its own: a refused load holds no points, so the count would be
    // 0.
    EXPECT_EQ(LoadCurvesFile(path).curves.hermitePoints.Count(), static_cast<int32_t>(MAX_CURVE_FILE_POINTS));
}

TEST(CurveFile, AnEmptyHermiteCurveRoundTrips) {
    TempFolder folder;
    CurveDocument curves = CurveScene().Document();
    // Only the Hermite list may be empty; a Catmull-Rom list below 4 points is refused. The error
    // is checked as well as the count, because a refused load would also show 0 points.
    curves.hermitePoints = {};
    const std::string path = folder.File("curves.json");
    ASSERT_EQ(SaveCurvesFile(path, curves), "");
    const CurvesLoad load = LoadCurvesFile(path);
    EXPECT_EQ(load.error, "");
    EXPECT_EQ(load.curves.hermitePoints.Count(), 0);
}

// ---- bad files ---------------------------------------------------------------------------------

struct BadCurves {
    const char* name;
    // Changes the document in place. Each row breaks one rule of an otherwise valid document, so
    // the message can only come from that rule.
    std::function<void(Json&)> edit;  // applied to the starting curves' document
    const char* error;                // after "<path>: "
};

// The starting document has 2 Hermite and 4 Catmull-Rom points, which the indexes in the edits
// rely on. Messages count from 0 while the store's keys count from 1, so hermitePoints[0] is key
// 1. The row for too many points loops with <=, so it stops at 1001, one past the limit.
const BadCurves BAD_CURVES[] = {
    {"a track file", [](Json& d) { d["format"] = "vorlo-track"; },
     "\"format\" is \"vorlo-track\": this is not a vorlo-curves file"},
    {"unknown version", [](Json& d) { d["version"] = 0; }, "version 0 is not known; this program reads version 1"},
    {"no curve type", [](Json& d) { d.erase("curveType"); }, "the document: missing field \"curveType\""},
    {"an extra field", [](Json& d) { d["loop"] = true; }, "the document: unknown field \"loop\""},
    {"an unknown curve type", [](Json& d) { d["curveType"] = "bezier"; },
     "curveType must be \"hermite\" or \"catmull-rom\", not \"bezier\""},
    {"a curve type by number", [](Json& d) { d["curveType"] = 1; },
     "curveType must be \"hermite\" or \"catmull-rom\", not 1"},
    {"hermite points not a list", [](Json& d) { d["hermitePoints"] = "none"; }, "hermitePoints must be a list"},
    {"a point without position", [](Json& d) { d["catmullPoints"][2].erase("position"); },
     "catmullPoints[2]: missing field \"position\""},
    {"a position of three numbers", [](Json& d) { d["hermitePoints"][1]["position"].push_back(0); },
     "hermitePoints[1].position must be a list of 2 numbers"},
    {"a tangent beyond 1e6", [](Json& d) { d["hermitePoints"][0]["tangent"][0] = 1.5e6f; },
     "hermitePoints[0].tangent[0] is 1.5e+06, beyond ±1e6"},
    {"1001 Catmull-Rom points",
     [](Json& d) {
         while (d["catmullPoints"].size() <= MAX_CURVE_FILE_POINTS) d["catmullPoints"].push_back(d["catmullPoints"][0]);
     },
     "catmullPoints holds 1001 points; a curve of a file has at most 1000"},
    {"a Catmull-Rom curve of 3 points", [](Json& d) { d["catmullPoints"].erase(3); },
     "catmullPoints holds 3 points; a Catmull-Rom curve needs at least 4"},
    {"a Catmull-Rom point with a tangent", [](Json& d) { d["catmullPoints"][1]["tangent"] = {5, 0}; },
     "catmullPoints[1].tangent must be [0, 0]: Catmull-Rom points take theirs from their neighbours"},
    {"two Hermite points on one spot without tangents",
     [](Json& d) {
         // Sharing a spot is not enough for a refusal: the copied tangent (100, 0) would still
         // give the segment a length. Both tangents are therefore set to zero too.
         d["hermitePoints"][1] = d["hermitePoints"][0];
         d["hermitePoints"][0]["tangent"] = d["hermitePoints"][1]["tangent"] = {0, 0};
     },
     "hermitePoints[0] and hermitePoints[1] lie on one spot with zero tangents: the curve between them has no "
     "length"},
    {"a single Hermite point without tangent",
     [](Json& d) {
         // Leaves one point, whose starting tangent (100, 0) would still bend its closed curve
         // into a loop with length; only with a zero tangent is it refused.
         d["hermitePoints"].erase(1);
         d["hermitePoints"][0]["tangent"] = {0, 0};
     },
     "hermitePoints[0] is the only point and its tangent is zero: its closed curve has no length"},
};

TEST(CurveFile, RefusesEachKindOfBadFileWholeWithItsMessage) {
    TempFolder folder;
    for (const BadCurves& bad : BAD_CURVES) {
        // Built anew for each row, so one row's edit cannot leak into the next.
        Json document = CurvesDocument(CurveScene().Document());
        bad.edit(document);
        const std::string path = folder.Write("bad.json", document.dump());
        const CurvesLoad load = LoadCurvesFile(path);
        EXPECT_EQ(load.error, path + ": " + bad.error) << bad.name;
        // The sum is 0 only if both lists are empty. A load that kept part of the file, or fell
        // back to the starting curves, would leave points here.
        EXPECT_EQ(load.curves.hermitePoints.Count() + load.curves.catmullPoints.Count(), 0) << bad.name;
    }
    // The text breaks off after its 40th character, a comma, so the parser wants another key and
    // reports the end of input at column 41.
    const std::string malformed = folder.Write("malformed.json", "{\"format\": \"vorlo-curves\", \"version\": 1,");
    EXPECT_EQ(LoadCurvesFile(malformed).error,
              malformed + ": is not valid JSON: parse error at line 1, column 41: syntax error while parsing "
                          "object key - unexpected end of input; expected string literal");
}
}  // namespace
