// Writing and reading the track file; a track is only accepted whole, with its 35 points in a sane range
// and no segment shrunk to a point.
#include "scenes/final/track_file.hpp"

#include "json/json_fields.hpp"

namespace {
Json Numbers(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// The path only says where the value sits in the document, such as points[3].position; the numbers
// come from value alone.
Vec3 ReadVec3(const Json& value, const std::string& path) {
    float xyz[3];
    ReadNumbers(value, path, xyz, 3);
    return {xyz[0], xyz[1], xyz[2]};
}

// The field check runs before the lookups below, which take all three keys as present.
TrackRow ReadPoint(const Json& point, const std::string& path) {
    ExpectFields(point, path, {"position", "tangent", "angle"});
    return {ReadVec3(point.at("position"), FieldPath(path, "position")),
            ReadVec3(point.at("tangent"), FieldPath(path, "tangent")),
            ReadNumber(point.at("angle"), FieldPath(path, "angle"))};
}

// Both tests are exact, with no tolerance: a tangent of 0.001 counts as nonzero, while -0 equals
// 0.
bool IsZero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }
bool SameSpot(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A segment whose two ends lie on one spot has a length only through its tangents.
void ExpectSegmentLength(const std::vector<TrackRow>& rows, size_t from, size_t to) {
    // All four conditions must hold to reject: ends on one spot with a single tangent of (1, 0, 0)
    // pass, because the curve then leaves the spot and returns.
    if (SameSpot(rows[from].position, rows[to].position) && IsZero(rows[from].tangent) && IsZero(rows[to].tangent))
        throw DocumentError("points[" + std::to_string(from) + "] and points[" + std::to_string(to) +
                            "] lie on one spot with zero tangents: the track between them has no length");
}
}  // namespace

// The keys written here must match those ReadPoint and ReadTrackDocument expect, since
// SaveTrackFile hands this document over together with that reader.
Json TrackDocument(const std::vector<TrackRow>& rows) {
    Json document = DocumentHeader(TRACK_FORMAT, TRACK_VERSION);
    Json points = Json::array();
    for (const TrackRow& row : rows)
        points.push_back({{"position", Numbers(row.position)}, {"tangent", Numbers(row.tangent)}, {"angle", row.angle}});
    document["points"] = std::move(points);
    return document;
}

std::vector<TrackRow> ReadTrackDocument(const Json& document) {
    ExpectHeader(document, TRACK_FORMAT, TRACK_VERSION);
    ExpectFields(document, "", {"format", "version", "points"});
    const Json& points = ExpectList(document.at("points"), "points");
    // Checked before any point is read; FinalScene::SetTrack also throws when the number of rows
    // differs from its own.
    if (points.size() != static_cast<size_t>(TRACK_POINT_COUNT))
        throw DocumentError("the track needs exactly " + std::to_string(TRACK_POINT_COUNT) +
                            " points; the file has " + std::to_string(points.size()));
    std::vector<TrackRow> rows;
    for (size_t i = 0; i < points.size(); ++i) rows.push_back(ReadPoint(points[i], "points[" + std::to_string(i) + "]"));
    // The track is closed, so the modulo pairs the last point, 34, with point 0. This needs a
    // second pass, as each check looks at the following row.
    for (size_t i = 0; i < rows.size(); ++i) ExpectSegmentLength(rows, i, (i + 1) % rows.size());
    return rows;
}

TrackLoad LoadTrackFile(const std::string& path) {
    TrackLoad load;
    load.rows = LoadDocument(path, ReadTrackDocument, load.error);
    return load;
}

std::string SaveTrackFile(const std::string& path, const std::vector<TrackRow>& rows) {
    return SaveDocument(path, TrackDocument(rows), ReadTrackDocument);
}
