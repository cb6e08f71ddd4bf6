// Any bytes as a track file: read whole or refused with one short line; a track that is read saves and reads
// back the same.
#include "fuzz_support.hpp"
#include "json/json_fields.hpp"
#include "scenes/final/track_file.hpp"
#include "text/excerpt.hpp"

namespace {
bool Same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const JsonRead file = ParseJson(InputText(data, size));
    std::string error = file.error;
    std::vector<TrackRow> rows;
    if (error.empty()) try {
            rows = ReadTrackDocument(file.document);
        } catch (const DocumentError& fault) {
            error = fault.what();
        }
    FUZZ_CHECK(error.size() <= MAX_MESSAGE_BYTES);
    FUZZ_CHECK(error.find('\n') == std::string::npos);
    if (!error.empty()) return 0;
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
