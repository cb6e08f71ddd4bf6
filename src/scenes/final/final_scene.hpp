// The "Final" scene: terrain with grass and water, a day-night sky and a roller coaster on a Hermite track.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/file_status.hpp"
#include "core/input.hpp"
#include "core/scene.hpp"
#include "core/try_views.hpp"
#include "geometry/mesh.hpp"
#include "geometry/mesh_library.hpp"
#include "objects/pass_context.hpp"
#include "objects/render_object.hpp"
#include "render/light.hpp"
#include "render/math.hpp"
#include "scenes/final/kept_terrain.hpp"
#include "scenes/final/rail_batch.hpp"
#include "scenes/final/terrain_spans.hpp"
#include "scenes/final/track_file.hpp"

// One control point of the track. Its position lives only in the marker's `position`.
struct TrackPoint {
    Vec3 tangent;
    float angle = 0;  // banking angle in radians, interpolated along the track
    RenderObject marker;
};

// One point of the sampled track; the rail pieces upload two of these records unchanged,
// reading only `position` (stride 40 bytes), so the layout is fixed.
struct TrackSample {
    Vec3 position;
    TrackPoint* from = nullptr;  // start point of the segment the sample lies on
    TrackPoint* to = nullptr;    // end point of that segment
    float t = 0;                 // curve parameter within the segment, in (0, 1]
};
static_assert(sizeof(TrackSample) == 40, "a rail piece uploads two 40-byte samples");

// Track point markers: pale cyan, and orange for the point "Hermite Point Info" edits.
constexpr Vec4 TRACK_MARKER_COLOR{0.5f, 1, 1, 1};
constexpr Vec4 SELECTED_MARKER_COLOR{1, 0.45f, 0.1f, 1};

// Terrain blocks nearer the eye than this (world units) keep every grid vertex. Blades grow up to a view depth
// of 15; a point at that depth in a corner of the view is 20.8 from the eye, and a blade at the view's border
// stands at most another unit off.
constexpr float FULL_DETAIL_DISTANCE = 22.0f;

// One rail piece: samples i and j and the frame the Track program builds the rails in.
struct RailPiece {
    uint32_t i = 0, j = 0;
    Vec3 front, down, left;
};


// The ways the scene draws the same picture for less work; the program draws with all of them. Each can be
// turned off by whoever hands the scene its own record (the frame benchmark measures what each saves, the tests
// compare the pictures).
struct FinalSceneSavings {
    // Each terrain pass draws only the quads that can show. Off, every pass hands the whole grid to the renderer
    // (the benchmark's yardstick).
    bool cullTerrain = true;
    // The terrain's vertices stay on the GPU and go up when the heights change; off, before each pass.
    bool keepTerrainUploaded = true;
    // The water pass hands over only the quads that can be wet; off, every quad in view.
    bool waterOnlyWhereWet = true;
    // The shadow and terrain passes draw blocks far from the eye with coarser patches; off, all at full detail.
    bool detailByDistance = true;
    // The rails in one draw from a kept buffer, pillars and cars each in one instanced draw; off, one draw with
    // its own upload per rail piece, pillar and car.
    bool batchCoaster = true;    // The water takes the ground's levels (with detailByDistance); off, it stays at full detail.
    bool waterByDistance = true;
    // The eye and the moon are handed to the programs once per draw; off, worked out again by every pixel (and
    // rail piece) that needs them.
    bool constantsPerDraw = true;
    // Each pass draws only the rail pieces, pillars and cars that can show in it, and the depth pass builds the
    // rails' positions only; off, all of them in both passes, with every output of the rails' vertices.
    bool leanCoaster = true;
    // The depth pass builds only the faces of the rails' tubes that are turned toward the light; off, all four.
    // Not quite the same pixels: a texel on a tube's outline may go uncovered (a few pixels of shadow edge).
    bool railFacesTowardLight = true;
    // The noise images are filled only when what they are made from changed, the grass image's column and row
    // parts once each; off, every frame, every pixel on its own.
    bool cacheNoiseImages = true;
};
inline constexpr FinalSceneSavings ALL_SAVINGS{};

// The camera's speed while the right mouse button's fast flight is on (1 when it is off).
constexpr float FAST_FLIGHT_SPEED = 5;

// The scene's start: the values it starts with, that its resets return to.
constexpr int32_t START_CAR_INDEX = 30;  // the train's front sample, in the station
constexpr int32_t START_TIME_SPEED = 1;
// The sun at noon: 700 up on a circle whose centre lies 5 below the origin, looking at that centre.
constexpr LightPreset FINAL_LIGHT{{0, 695, 0}, {0, -700, 0}, 300, 1000};

// The sun and the moon sit at the light's position (and its opposite) divided by this.
constexpr float SKY_OBJECT_SHRINK = 15;
// The day angle is timeSpeed x time / DAY_DIVISOR radians: the sun's circle and the sky's colour follow it.
constexpr float DAY_DIVISOR = 100.0f;

class FinalScene : public Scene {
public:
    // [SECTION] resources, environment and the update (final_scene.cpp, track.cpp)
    void CreateResources();
    // The track, the cars and the pillars; needs no GL context.
    void CreateTrack();
    void AddTrackPoint(Vec3 position, Vec3 tangent, float angle);
    void SampleTrack();
    // The track points' values in track order, and their replacement by as many rows (a loaded track):
    // the points keep their identity (the selection stays), the track is resampled and the pillars follow.
    std::vector<TrackRow> TrackRows() const;
    void SetTrack(const std::vector<TrackRow>& rows);
    void FitPillars();
    // Environment, then the roller coaster, then the panel's appearance switches on every object.
    void Update() override;
    void UpdateEnvironment();
    void RefreshNoiseImages();
    void ApplyAppearance();

    // [SECTION] the scene's hooks (final_scene.cpp, final_scene_panel.cpp)
    // The "Final" button: the camera at the origin at the wide speed, fast flight off, the light at noon and
    // directional, the day at noon.
    void Start() override;
    void CreateGpuResources() override { CreateResources(); }
    // Every GL object the scene keeps: the depth target, the kept terrain and the rail batch; the next start-up
    // and its first frames make them again.
    void ReleaseGpuResources() override;
    void ShareObjectDrawSettings() const override { ShareDrawSettings(); }
    // Fast flight on and off: 5 units a frame from the wide speed, back to it from any other.
    void RightButtonReleased() override;
    bool FastFlight() const override { return fastFlight; }
    DepthMapSize DepthMap() const override { return {depthMapWidth, depthMapHeight}; }
    std::vector<PanelRect> PanelRects() const override;
    TryList* Views() override;
    // A saved track ("--track"), in place of the built-in one.
    std::string ReadStartFile(const std::string& path) override;
    void ApplyStartFile() override;

    // [SECTION] roller coaster (roller_coaster.cpp)
    void PickTrackPoint();
    void AdvanceTrain();
    void PlaceCars();
    float BankingAngle(uint32_t a, uint32_t b) const;
    Vec3 BankedNormal(Vec3 f, float angle) const;

    // [SECTION] render passes and windows (final_scene_draw.cpp, final_scene_panel.cpp)
    // Shadow pass, visible pass, then the panels.
    void Draw() override;
    const char* ProgramPurpose(ProgramId program) const override;
    // Writes the fog, the GrassFin program's grass image and depth map into the record DrawObject reads.
    void ShareDrawSettings() const;
    static const Mat4& ViewOf(const PassContext& pass);  // light.mvp in the depth pass, else camera.mvp
    // Depth from the light into the depth map: the terrain and, when shown, the roller coaster.
    void DrawShadowPass();
    // The window image under the sky: terrain, sun and moon, the roller coaster, the water last.
    void DrawVisiblePass();
    // Markers, rails, pillars and cars in one pass.
    void DrawCoaster(const PassContext& pass);
    // The kept terrain brought up to date for this frame: heights, then the blocks' levels for the camera's eye.
    void PrepareTerrain();
    void PrepareTrack();  // samples the track and places the pillars, before the passes
    // The terrain object in one pass (the water pass draws it as the water surface), handing over only the quads
    // whose reach meets the camera's view, the ground at its blocks' levels and the water only where it can be wet.
    void DrawTerrain(const PassContext& pass);
    // "Final Scene", and "Hermite Point Info" while a point is selected.
    void DrawPanels();
    void DrawScenePanel();  // "Final Scene"
    // Patches per terrain pass in the last frame and how many blocks are at each level, for "Stats".
    std::string DrawSummary() const override;
    void DrawPointInfo();   // "Hermite Point Info"
    int32_t SelectedPointKey() const;  // the selected point's key, -1 without a selection
    RailPiece RailPieceAt(uint32_t i) const;  // samples i and i + 5 with their frame
    GLuint UseTrackProgram(const PassContext& pass);
    void BindTrackShadowMap(GLuint program, const PassContext& pass);
    void DrawRails(const std::vector<RailVertex>& rails, const PassContext& pass);  // every piece at once
    void DrawRailPiece(const RailPiece& piece, const PassContext& pass);              // one piece with its own buffer
    void DrawGroup(std::vector<RenderObject>& group, const Mat4* viewProjection, const PassContext& pass,
                   const std::function<bool(Vec3, float)>& shows);
    void PlacePillar(uint32_t i, Vec3 down);
    Vec3 MoonPosition() const;  // world units
    Vec3 SkyColour() const;  // (0, 0.7 c, 0.9 c) with c the day factor; also the fog colour
    void ResetCoaster();   // "Coaster Reset", and any change of "Rollercoaster"; closes "Hermite Point Info"
    void ResetSettings();  // "Reset"
    // Every setting of the scene back to how the program starts it ("Reset" in the "Try" list).
    // The track stays: it is the user's work, not a setting.
    void RestoreStart() override;
    void DrawTrackFileRow();  // the file name field, "Save Track", "Load Track" and how the last one went
    void SaveTrack();
    void LoadTrack();  // all or nothing: a file that cannot be used changes nothing

    bool stopTime = false;
    bool rollercoaster = false;
    int32_t depthMapWidth = 0;
    int32_t depthMapHeight = 0;
    GLuint depthFramebuffer = 0;
    int32_t viewportWidth = WINDOW_WIDTH;
    int32_t viewportHeight = WINDOW_HEIGHT;
    std::vector<float> terrainNoise = std::vector<float>(IMAGE_PIXELS, 0.0f);
    std::vector<float> animatedNoise = std::vector<float>(IMAGE_PIXELS, 0.0f);
    GLuint depthTexture = 0;
    float time = 0;
    int32_t timeSpeed = START_TIME_SPEED;
    bool fog = false;
    bool toon = false;
    float fogMin = 10;
    float fogMax = 300;
    int32_t trackPointCount = 0;
    std::map<int32_t, TrackPoint> trackPoints;  // keys 0 … trackPointCount - 1 in track order
    std::vector<TrackSample> samples;           // the sampled, closed track
    bool showPoints = false;
    bool showTrack = true;
    TrackPoint* selectedPoint = nullptr;
    std::vector<RenderObject> cars;  // front car first
    std::vector<RenderObject> pillars;
    double speed = 0;     // world units per frame
    // The part of a sample step the train has moved beyond carIndex, kept within [-1, 1]: each whole step
    // moves carIndex by one sample. It places nothing itself; the cars sit on whole samples.
    double progress = 0;
    // The train's front sample: the speed rules read its height, and car 0 sits one walk of the car gap
    // (about 0.7 units) behind it.
    int32_t carIndex = START_CAR_INDEX;
    int32_t referenceIndex = 0;  // sample of the third car
    int32_t brakeStart = 0;      // first sample of segment 32; brakes act above it
    int32_t stationEnd = 0;      // first sample of segment 5, just past the station
    bool coasterCam = false;
    bool fastFlight = false;  // the right mouse button's fast flight
    int32_t pillarSpacing = 200;
    // The savings the scene draws with: all of them, unless a benchmark or a test hands over its own record.
    const FinalSceneSavings* savings = &ALL_SAVINGS;
    float fullDetailDistance = FULL_DETAIL_DISTANCE;
    bool showDetailLevels = false;  // the "Show detail levels" box: each block tinted by its level
    KeptTerrain keptTerrain;
    RailBatch railBatch;
    uint32_t railPieces[2] = {0, 0};  // rail pieces drawn by the last shadow pass and the last visible pass
    bool terrainHeightsChanged = true;  // since the kept terrain was last refreshed
    bool terrainNoiseFilled = false;
    float grassImageWindTime = std::numeric_limits<float>::quiet_NaN();  // what animatedNoise was filled for
    // Patches handed to the renderer by each terrain pass of the last frame drawn, by PassKind.
    uint32_t terrainPatches[PASS_KIND_COUNT] = {0, 0, 0};
    std::string trackFile = DEFAULT_TRACK_FILE;  // the panel's file name field
    KeptStartFile<std::vector<TrackRow>> startTrack;  // read by ReadStartFile, put in place by ApplyStartFile
    FileStatus trackFileStatus;
};

extern FinalScene finalScene;

// The views of the "Try" list at the top of the scene's main window.
TryList& FinalTryList();

// [SECTION] environment images (final_scene.cpp)
// Value noise for the terrain's heights, one sample per vertex of the 512 x 512 grid.
void FillTerrainNoise(std::vector<float>& image);
// Vertex v of the terrain grid takes noise sample v, divided by 5, as its height; true when any height changed.
bool WriteTerrainHeights(const std::vector<float>& heights, Mesh& terrain);
