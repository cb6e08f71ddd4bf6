// The track file: the roller coaster's points in track order, each with its position, tangent and banking
// angle, as a versioned JSON document.
#pragma once

#include <string>
#include <vector>

#include "json/json_file.hpp"
#include "render/math.hpp"

// The values that make a track point: the built-in table's rows, and what a track file holds per point.
struct TrackRow {
    Vec3 position;
    Vec3 tangent;
    float angle = 0;  // banking, radians
};

// The track always has this many points: the banking rules name points by their place on the track.
constexpr int32_t TRACK_POINT_COUNT = 35;

constexpr const char* TRACK_FORMAT = "vorlo-track";
constexpr int TRACK_VERSION = 1;
constexpr const char* DEFAULT_TRACK_FILE = "track.json";

Json TrackDocument(const std::vector<TrackRow>& rows);
// The rows of a valid track document; throws DocumentError naming the first fault otherwise.
std::vector<TrackRow> ReadTrackDocument(const Json& document);

// A whole track file, or why it cannot be used ("track.json: points[3] ..."); nothing when anything is wrong.
struct TrackLoad {
    std::vector<TrackRow> rows;
    std::string error;
};
TrackLoad LoadTrackFile(const std::string& path);

// Writes only a track that would load again; returns why it did not save, or an empty string.
std::string SaveTrackFile(const std::string& path, const std::vector<TrackRow>& rows);
