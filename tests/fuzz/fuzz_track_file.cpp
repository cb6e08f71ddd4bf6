// Any bytes as a track file: read whole or refused with one short line; a track that is read saves and reads
// back the same.
#include "fuzz_support.hpp"
#include "scenes/final/track_file.hpp"

namespace {
bool Same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<std::vector<TrackRow>> read = ReadDocumentBytes(data, size, ReadTrackDocument);
    if (!read) return 0;
    const std::vector<TrackRow>& rows = *read;
    FUZZ_CHECK(rows.size() == static_cast<size_t>(TRACK_POINT_COUNT));
    const JsonRead again = ParseJson(LayOutDocument(TrackDocument(rows)));
    FUZZ_CHECK(again.error.empty());
    const std::vector<TrackRow> back = ReadTrackDocument(again.document);
    for (size_t i = 0; i < rows.size(); ++i) {
        FUZZ_CHECK(Same(back[i].position, rows[i].position) && Same(back[i].tangent, rows[i].tangent));
        FUZZ_CHECK(back[i].angle == rows[i].angle);
    }
    return 0;
}
