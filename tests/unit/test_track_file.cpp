// The track file: a save and a load give the scene back bit for bit, odd values included, and every kind of
// bad track file is refused whole with its own message.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "json/json_fields.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/final/track_file.hpp"
#include "support/temp_folder.hpp"

namespace {
// Compares the bytes, because == calls -0.0f and 0.0f equal and would let a lost sign pass.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const Vec3& a, const Vec3& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

// Checks the rows first and then the samples derived from them, so a scene whose points were
// replaced but whose curve was not sampled again also fails. An ASSERT in this helper leaves only
// the helper; the calling test goes on.
void ExpectSameTrack(const FinalScene& actual, const FinalScene& expected) {
    const std::vector<TrackRow> a = actual.TrackRows(), e = expected.TrackRows();
    ASSERT_EQ(a.size(), e.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_TRUE(SameBits(a[i].position, e[i].position)) << "position of point " << i;
        EXPECT_TRUE(SameBits(a[i].tangent, e[i].tangent)) << "tangent of point " << i;
        EXPECT_TRUE(SameBits(a[i].angle, e[i].angle)) << "angle of point " << i;
    }
    ASSERT_EQ(actual.samples.size(), expected.samples.size());
    // ASSERT stops at the first differing sample, since one wrong point can shift a long run of
    // them; the few points above use EXPECT and are all reported.
    for (size_t i = 0; i < actual.samples.size(); ++i)
        ASSERT_TRUE(SameBits(actual.samples[i].position, expected.samples[i].position)) << "sample " << i;
    EXPECT_EQ(actual.stationEnd, expected.stationEnd);
    EXPECT_EQ(actual.brakeStart, expected.brakeStart);
}

// Values that a careless writer or reader would change: negative zero, the smallest normal and a
// subnormal float, the range's ends, and values with no short decimal form.
void EditWithOddValues(FinalScene& scene) {
    TrackPoint& a = scene.trackPoints.at(0);
    // A reader that drops the sign gives 0.0f, which only the bitwise comparison tells apart.
    a.marker.position.x = -0.0f;
    a.angle = -0.0f;
    TrackPoint& b = scene.trackPoints.at(1);
    // The third value is the subnormal next to zero, about 1.4e-45; a reader that flushes
    // subnormals would return 0.
    b.tangent = {FLT_MIN, -FLT_MIN, std::nextafter(0.0f, 1.0f)};
    TrackPoint& c = scene.trackPoints.at(2);
    // The limit itself must still be accepted, on both sides. The third value is the float just
    // inside it: for 1e6 that is 999999.9375, which needs all its digits to come back unchanged.
    c.marker.position = {MAX_DOCUMENT_NUMBER, -MAX_DOCUMENT_NUMBER, std::nextafter(MAX_DOCUMENT_NUMBER, 0.0f)};
    TrackPoint& d = scene.trackPoints.at(17);
    d.tangent = {0.1f, 1.0f / 3.0f, -2.7182817f};
    d.angle = 3.14159f;
    scene.trackPoints.at(34).angle = -1.0e-7f;
    // The edits above went straight into the points, so the curve has to be sampled again. Without
    // this the edited scene would keep the samples of the built-in track and differ from the
    // loaded one.
    scene.SampleTrack();
}

TEST(TrackFile, SaveThenLoadGivesTheSameTrackBitForBit) {
    TempFolder folder;
    FinalScene edited;
    edited.CreateTrack();
    EditWithOddValues(edited);
    const std::string path = folder.File("track.json");
    // An empty string means success; otherwise the result is the message.
    ASSERT_EQ(SaveTrackFile(path, edited.TrackRows()), "");

    const TrackLoad load = LoadTrackFile(path);
    ASSERT_EQ(load.error, "");
    // The second scene starts from the built-in track, so each odd value found in it afterwards
    // must have come through the file.
    FinalScene loaded;
    loaded.CreateTrack();
    loaded.SetTrack(load.rows);
    ExpectSameTrack(loaded, edited);

    // Saving the loaded track writes the same bytes again.
    const std::string again = folder.File("again.json");
    ASSERT_EQ(SaveTrackFile(again, loaded.TrackRows()), "");
    EXPECT_EQ(ReadText(again), ReadText(path));
}

TEST(TrackFile, WritesTheFormatVersionAndOnePointPerLine) {
    TempFolder folder;
    FinalScene scene;
    scene.CreateTrack();
    const std::string path = folder.File("track.json");
    ASSERT_EQ(SaveTrackFile(path, scene.TrackRows()), "");
    const std::string text = ReadText(path);
    // rfind with position 0 tests only the start of the text: it returns 0 when the text begins
    // with this header and npos otherwise.
    EXPECT_EQ(text.rfind("{\n  \"format\": \"vorlo-track\",\n  \"version\": 1,\n  \"points\": [\n"
                         "    {\"position\":[-7.0,-1.0,-6.0],\"tangent\":[0.0,0.0,10.0],\"angle\":0.0},\n", 0), 0u)
        << text.substr(0, 300);
    // The 35 points take one line each. Four of the other six line ends belong to the opening
    // lines checked above, which leaves two for closing the list and the object.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 35 + 6);
}

TEST(TrackFile, LoadingKeepsThePointsAndTheSelectionAndFitsThePillars) {
    FinalScene scene;
    scene.CreateTrack();
    // The address is kept, not the index: SetTrack must write into the existing points, because a
    // rebuilt container would leave the selection pointing elsewhere.
    TrackPoint* selected = &scene.trackPoints.at(12);
    scene.selectedPoint = selected;
    std::vector<TrackRow> doubled = scene.TrackRows();
    for (TrackRow& row : doubled) row.position = row.position * 2.0f;
    scene.SetTrack(doubled);
    EXPECT_EQ(scene.selectedPoint, selected);
    EXPECT_EQ(scene.trackPoints.at(12).marker.position.y, 2.0f);
    EXPECT_EQ(scene.trackPoints.at(12).marker.model[3][1], 2.0f) << "the marker's matrix follows its position";
    EXPECT_GT(scene.samples.size(), 8729u);
    // Samples refer back to their points by address, so they must name this scene's own points
    // after the load.
    EXPECT_EQ(scene.samples.front().from, &scene.trackPoints.at(0));
    // The division is between whole numbers: 8800 samples would give 44 + 10 = 54 pillars, and
    // 8999 would give the same.
    EXPECT_EQ(scene.pillars.size(), scene.samples.size() / 200 + 10);
}

// ---- bad files ---------------------------------------------------------------------------------

Json ValidTrack() {
    // Built anew for each call, so an edit made for one bad case cannot reach the next.
    FinalScene scene;
    scene.CreateTrack();
    return TrackDocument(scene.TrackRows());
}

struct BadTrack {
    const char* name;
    // A function rather than finished text: the table below is set up before main runs, and this
    // way no scene is created until the test asks for the text.
    std::function<std::string()> text;
    const char* error;  // after "<path>: "
};

// The valid built-in track with one change.
std::function<std::string()> Edited(std::function<void(Json&)> edit) {
    // The edit is captured by value because the parameter is gone once Edited returns.
    return [edit] {
        Json document = ValidTrack();
        edit(document);
        return document.dump();
    };
}

// Messages are compared in full, so a change of wording belongs here too. The malformed case also
// depends on layout: dump() writes one line, the cut keeps 200 characters, and the parser meets
// the end at column 201 where it expects a value. Renaming a field or changing the first points
// can move that cut.
const BadTrack BAD_TRACKS[] = {
    {"malformed", [] { return ValidTrack().dump().substr(0, 200); },
     "is not valid JSON: parse error at line 1, column 201: syntax error while parsing value - unexpected "
     "end of input; expected '[', '{', or a literal"},
    {"a list, not an object", [] { return std::string("[1, 2]"); }, "the file must hold one JSON object"},
    {"no format", Edited([](Json& d) { d.erase("format"); }), "missing field \"format\" (it should be \"vorlo-track\")"},
    {"a curves file", Edited([](Json& d) { d["format"] = "vorlo-curves"; }),
     "\"format\" is \"vorlo-curves\": this is not a vorlo-track file"},
    {"no version", Edited([](Json& d) { d.erase("version"); }), "missing field \"version\""},
    {"version as text", Edited([](Json& d) { d["version"] = "1"; }), "\"version\" must be a whole number"},
    {"unknown version", Edited([](Json& d) { d["version"] = 2; }),
     "version 2 is not known; this program reads version 1"},
    {"no points", Edited([](Json& d) { d.erase("points"); }), "the document: missing field \"points\""},
    {"an extra field", Edited([](Json& d) { d["speed"] = 1; }), "the document: unknown field \"speed\""},
    {"points not a list", Edited([](Json& d) { d["points"] = Json::object(); }), "points must be a list"},
    {"34 points", Edited([](Json& d) { d["points"].erase(d["points"].size() - 1); }),
     "the track needs exactly 35 points; the file has 34"},
    {"36 points", Edited([](Json& d) { d["points"].push_back(d["points"][0]); }),
     "the track needs exactly 35 points; the file has 36"},
    {"a point without tangent", Edited([](Json& d) { d["points"][3].erase("tangent"); }),
     "points[3]: missing field \"tangent\""},
    {"a point with an extra field", Edited([](Json& d) { d["points"][3]["colour"] = "red"; }),
     "points[3]: unknown field \"colour\""},
    {"a point that is a number", Edited([](Json& d) { d["points"][3] = 7; }), "points[3] must be an object"},
    {"a position of two numbers", Edited([](Json& d) { d["points"][5]["position"].erase(2); }),
     "points[5].position must be a list of 3 numbers"},
    {"a tangent number as text", Edited([](Json& d) { d["points"][5]["tangent"][1] = "3"; }),
     "points[5].tangent[1] must be a number"},
    {"an angle that is null", Edited([](Json& d) { d["points"][5]["angle"] = nullptr; }),
     "points[5].angle must be a number"},
    {"a position beyond 1e6", Edited([](Json& d) { d["points"][6]["position"][0] = 1000001; }),
     "points[6].position[0] is 1e+06, beyond ±1e6"},
    {"a tangent beyond -1e6", Edited([](Json& d) { d["points"][6]["tangent"][2] = -2.5e6f; }),
     "points[6].tangent[2] is -2.5e+06, beyond ±1e6"},
    {"an angle beyond 1e6", Edited([](Json& d) { d["points"][6]["angle"] = 1e30f; }),
     "points[6].angle is 1e+30, beyond ±1e6"},
    {"two points on one spot without tangents", Edited([](Json& d) {
         // The copy makes the positions equal and the next line clears both tangents. A Hermite
         // segment with equal ends and zero tangents stays on one spot for its whole length.
         d["points"][5] = d["points"][4];
         d["points"][4]["tangent"] = d["points"][5]["tangent"] = Json::array({0, 0, 0});
     }),
     "points[4] and points[5] lie on one spot with zero tangents: the track between them has no length"},
    {"the closing segment on one spot", Edited([](Json& d) {
         // The track is a closed loop, so the check has to wrap round from the last point, 34, to
         // point 0.
         d["points"][34] = d["points"][0];
         // One component is negative zero, which must count as zero here.
         d["points"][34]["tangent"] = d["points"][0]["tangent"] = Json::array({0, -0.0, 0});
     }),
     "points[34] and points[0] lie on one spot with zero tangents: the track between them has no length"},
};

TEST(TrackFile, RefusesEachKindOfBadFileWholeWithItsMessage) {
    TempFolder folder;
    for (const BadTrack& bad : BAD_TRACKS) {
        const std::string path = folder.Write("bad.json", bad.text());
        const TrackLoad load = LoadTrackFile(path);
        EXPECT_EQ(load.error, path + ": " + bad.error) << bad.name;
        // No rows come back even when the fault lies in a late point, so a caller cannot apply
        // half a track.
        EXPECT_TRUE(load.rows.empty()) << bad.name;
    }
}

TEST(TrackFile, FileProblemsNameTheFile) {
    TempFolder folder;
    EXPECT_EQ(LoadTrackFile(folder.path).error, folder.path + ": is a folder, not a file");
    const std::string missing = folder.File("missing.json");
    EXPECT_EQ(LoadTrackFile(missing).error, missing + ": cannot be read: No such file or directory");
}

TEST(TrackFile, NeverSavesATrackItCouldNotLoadAgain) {
    TempFolder folder;
    FinalScene scene;
    scene.CreateTrack();
    // An existing file stands in the way, to show that a refused save leaves the old contents
    // alone.
    const std::string path = folder.Write("track.json", "the old file");
    std::vector<TrackRow> rows = scene.TrackRows();
    rows[3].position.y = NAN;  // typed into "Hermite Point Info"
    // NaN has its own message: it compares false with both limits, so a plain range comparison
    // would not catch it.
    EXPECT_EQ(SaveTrackFile(path, rows), path + ": not saved: points[3].position[1] is not a number");
    // Point 3 is made finite again so that the infinity in point 9 is the only fault left.
    rows[3].position.y = 0;
    rows[9].tangent.x = INFINITY;
    EXPECT_EQ(SaveTrackFile(path, rows), path + ": not saved: points[9].tangent[0] is inf, beyond ±1e6");
    EXPECT_EQ(ReadText(path), "the old file");
    // The folder holds just the old file: a refused save leaves no partial file beside it.
    EXPECT_EQ(folder.Listing(), "track.json\n");
}
}  // namespace
