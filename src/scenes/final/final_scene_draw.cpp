// The final scene's render passes: the shadow pass into the light's depth map, then the visible pass under a
// sky that follows the day cycle, the roller coaster (markers, rail pieces, pillars, cars) and the water surface last.
//
// Contents: sky -- Draw (shadow pass, visible pass, terrain) -- DrawCoaster (rail pieces, pillars)
#include <cmath>
#include <functional>

#include "core/camera.hpp"
#include "objects/draw_object.hpp"
#include "objects/object_draw_settings.hpp"
#include "render/eye_of.hpp"
#include "render/light.hpp"
#include "render/line_buffer.hpp"
#include "render/pass_timers.hpp"
#include "render/shader_program_table.hpp"
#include "render/world_scale.hpp"
#include "scenes/final/coaster_view.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/final/instanced_objects.hpp"

namespace {
constexpr uint32_t PIECE_SAMPLES = 5;        // samples spanned by one rail piece
constexpr float RAIL_HALF_GAUGE = 0.3f;      // "left" is this long
// The Track program's tubes reach at most this far from the piece's centre line: the spine 0.28 below it and
// 0.07 thick, the rails 0.3 to the side and 0.045 thick, each stretched 0.02 along it.
constexpr float RAIL_REACH = 0.5f;
constexpr float PILLAR_SHIFT = 0.05f;        // toward the side the banked rails lean to
constexpr float PILLAR_WIDTH = 0.2f;
constexpr float PILLAR_FOOT = 10.0f;         // pillars reach down to 9.8 below the origin
constexpr double PILLAR_TOP = 0.2;           // and 0.2 above their track point
constexpr float HIDDEN = 2000000.0f;         // where pillars under inverted track go
constexpr float SKY_GREEN = 0.7f;            // the noon sky (0, 0.7, 0.9)
constexpr float SKY_BLUE = 0.9f;
}  // namespace

// ---- sky --------------------------------------------------------------------------------------

Vec3 FinalScene::SkyColour() const {
    const float c = std::cos(static_cast<float>(timeSpeed) * time / DAY_DIVISOR);
    return {0, SKY_GREEN * c, SKY_BLUE * c};
}

// The moon stands opposite the light at a fifteenth of its distance. The light's matrix is a frame behind its
// position (the light moves at the end of the update), so the moon is placed from that matrix's eye; the
// matrix carries the world scale by 10.
Vec3 FinalScene::MoonPosition() const {
    return -EyeOf(light.mvp) * (WORLD_SCALE / SKY_OBJECT_SHRINK);
}

// ---- Draw (shadow pass, visible pass) -------------------------------------------------------------

void FinalScene::Draw() {
    ShareDrawSettings();
    PrepareTerrain();
    if (rollercoaster) PrepareTrack();
    DrawShadowPass();
    DrawVisiblePass();
    DrawPanels();
}

// The GrassFin program takes the animated grass image and this scene's depth map on unit 1.
void FinalScene::ShareDrawSettings() const {
    DayDrawSettings& shared = objectDrawSettings.day;
    shared.fogColor = SkyColour();
    shared.fogMin = fogMin;
    shared.fogMax = fogMax;
    shared.showDetailLevels = showDetailLevels && savings->detailByDistance;
    shared.moonPosition = MoonPosition();
    shared.constantsPerPixel = !savings->constantsPerDraw;
    ProgramTextures& textures = objectDrawSettings.TexturesOf(ProgramId::GrassFin);
    textures.image = &animatedNoise;
    textures.samplesDepthMap = true;
    textures.depthMap = depthTexture;
    textures.depthMapUnit = 1;
}

// The depth pass looks through the light; the colour and water passes through the camera.
const Mat4& FinalScene::ViewOf(const PassContext& pass) { return pass.DepthFromLight() ? light.mvp : camera.mvp; }

void FinalScene::DrawShadowPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, depthFramebuffer);
    glViewport(0, 0, depthMapWidth, depthMapHeight);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    glDisable(GL_CULL_FACE);
    {
        TimedPass timed("Shadow pass");
        DrawTerrain(DEPTH_FROM_LIGHT_PASS);
        if (rollercoaster) DrawCoaster(DEPTH_FROM_LIGHT_PASS);
    }
    glFlush();
}

void FinalScene::DrawVisiblePass() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewportWidth, viewportHeight);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    const Vec3 sky = SkyColour();
    const GLfloat skyColour[4] = {sky.x, sky.y, sky.z, 1};
    glClearBufferfv(GL_COLOR, 0, skyColour);
    {
        TimedPass timed("Terrain");  // with the sun and the moon
        DrawTerrain(COLOUR_PASS);
        for (int32_t object : {SUN_OBJECT, MOON_OBJECT}) DrawObject(objects[object], &camera.mvp, COLOUR_PASS);
    }
    if (rollercoaster) {
        TimedPass timed("Coaster");
        DrawCoaster(COLOUR_PASS);
    }
    {
        TimedPass timed("Water");
        DrawTerrain(WATER_PASS);
    }
}

namespace {
bool IsWholeGrid(const Mesh& mesh) {
    return mesh.indexCount == static_cast<int32_t>(GRID_QUADS_PER_SIDE * GRID_QUADS_PER_SIDE * INDICES_PER_QUAD);
}

TerrainReach ReachOf(PassKind pass) {
    switch (pass) {
        case PassKind::DepthFromLight:
            return ShadowCasterReach(light.front);
        case PassKind::Water:
            return WaterReach();
        default:
            return GroundReach();
    }
}
}  // namespace

void FinalScene::PrepareTerrain() {
    const RenderObject& terrain = objects[TERRAIN_OBJECT];
    const Mesh& grid = meshes[terrain.meshIndex];
    if (!savings->cullTerrain || !IsWholeGrid(grid)) return;
    keptTerrain.Refresh(grid, terrain.model, terrainHeightsChanged);
    terrainHeightsChanged = false;
    const Vec3 eye = camera.position * (1.0f / camera.model[0][0]);  // the camera's model scales the world by 10
    keptTerrain.UpdateDetail(eye, fullDetailDistance, savings->detailByDistance);
}

void FinalScene::DrawTerrain(const PassContext& pass) {
    RenderObject& terrain = objects[TERRAIN_OBJECT];
    const Mesh& grid = meshes[terrain.meshIndex];
    const Mat4& viewProjection = ViewOf(pass);
    uint32_t& patches = terrainPatches[static_cast<int>(pass.kind)];
    if (!savings->cullTerrain || !IsWholeGrid(grid)) {
        patches = static_cast<uint32_t>(grid.indexCount / 3);
        DrawObject(terrain, &viewProjection, pass);
        return;
    }
    if (!savings->keepTerrainUploaded) keptTerrain.Refresh(grid, terrain.model, true);
    const std::vector<QuadRun> view =
        TerrainRowRuns(terrain.model, camera.mvp, ReachOf(pass.kind), GRID_QUADS_PER_SIDE);
    const bool waterByDistance = savings->waterByDistance && savings->detailByDistance;
    const KeptSpans kept = pass.Water() ? keptTerrain.Water(view, savings->waterOnlyWhereWet, waterByDistance)
                                        : keptTerrain.Ground(view);
    patches = 0;
    for (const IndexSpan& span : kept.spans) patches += span.count / 3;
    DrawObject(terrain, &viewProjection, pass, &kept);
}

// ---- DrawCoaster ------------------------------------------------------------------------------

// The rails' samples and the pillars, once a frame for both passes. The track is sampled at the start of the
// draw rather than in Update, as it always was: the train advances on the samples the rails were last drawn
// with, so an edit made in a frame's panel shows in the next frame's rails and moves the cars from then on.
void FinalScene::PrepareTrack() {
    SampleTrack();
    if (!showTrack) return;
    const uint32_t count = static_cast<uint32_t>(samples.size());
    if (count <= PIECE_SAMPLES) return;  // no piece, and the unsigned bound below would wrap
    for (uint32_t i = 0; i < count - PIECE_SAMPLES; i += PIECE_SAMPLES)
        if (i % static_cast<uint32_t>(pillarSpacing) == 0) PlacePillar(i, RailPieceAt(i).down);
}

void FinalScene::DrawCoaster(const PassContext& pass) {
    if (showPoints)
        for (auto& entry : trackPoints) {
            TrackPoint& point = entry.second;
            point.marker.color = &point == selectedPoint ? SELECTED_MARKER_COLOR : TRACK_MARKER_COLOR;
            DrawObject(point.marker, &camera.mvp, pass);  // through the camera in both passes
        }
    const Mat4* viewProjection = &ViewOf(pass);
    const CoasterView view = pass.DepthFromLight() ? CoasterView::Shadow(light.mvp, camera.mvp, light.front)
                                                   : CoasterView::Visible(camera.mvp);
    auto shows = [this, &view](Vec3 centre, float radius) {
        return !savings->leanCoaster || view.Holds(centre, radius);
    };
    if (showTrack) {
        // A track edited down to five samples or fewer has no piece (the unsigned bound would wrap).
        const uint32_t count = static_cast<uint32_t>(samples.size());
        std::vector<RailVertex> rails;
        uint32_t pieces = 0;
        if (count > PIECE_SAMPLES)
            for (uint32_t i = 0; i < count - PIECE_SAMPLES; i += PIECE_SAMPLES) {
                const RailPiece piece = RailPieceAt(i);
                const Vec3 from = samples[piece.i].position, to = samples[piece.j].position;
                if (!shows((from + to) * 0.5f, Distance(from, to) * 0.5f + RAIL_REACH)) continue;
                ++pieces;
                if (savings->batchCoaster) {
                    rails.push_back({from, piece.front, piece.down, piece.left});
                    rails.push_back({to, piece.front, piece.down, piece.left});
                } else {
                    DrawRailPiece(piece, pass);
                }
            }
        railPieces[pass.DepthFromLight() ? 0 : 1] = pieces;
        if (savings->batchCoaster && !rails.empty()) DrawRails(rails, pass);
        DrawGroup(pillars, viewProjection, pass, shows);
    }
    DrawGroup(cars, viewProjection, pass, shows);
}

// Samples i and i + 5 (the last piece closes onto sample 0) and the piece's frame.
RailPiece FinalScene::RailPieceAt(uint32_t i) const {
    const uint32_t count = static_cast<uint32_t>(samples.size());
    RailPiece piece;
    piece.i = i;
    piece.j = count - i - PIECE_SAMPLES < PIECE_SAMPLES ? 0 : i + PIECE_SAMPLES;
    piece.front = Normalize(samples[piece.j].position - samples[i].position);
    piece.down = BankedNormal(piece.front, BankingAngle(i, i + PIECE_SAMPLES));
    piece.left = Normalize(Cross(piece.front, piece.down)) * RAIL_HALF_GAUGE;
    return piece;
}

// The Track program made current with what every piece shares.
GLuint FinalScene::UseTrackProgram(const PassContext& pass) {
    const GLuint program = shaderPrograms.GetHandle(ProgramId::Track);
    glUseProgram(program);
    const Mat4& viewProjection = ViewOf(pass);
    SetUniformIfPresent(program, "mvpMat", viewProjection);
    SetUniformIfPresent(program, "eye", EyeOf(viewProjection));
    SetUniformIfPresent(program, "constantsPerPixel", static_cast<int>(!savings->constantsPerDraw));
    SetUniformIfPresent(program, "leanDepthPass", static_cast<int>(savings->leanCoaster));
    SetUniformIfPresent(program, "depthFacesTowardLight", static_cast<int>(savings->railFacesTowardLight));
    SetUniformIfPresent(program, "depthPass", static_cast<int>(pass.DepthFromLight()));
    SetUniformIfPresent(program, "LmodeMat", light.mvp);
    SetUniformIfPresent(program, "fog", static_cast<int>(fog));
    SetUniformIfPresent(program, "toon", static_cast<int>(toon));
    SetUniformIfPresent(program, "fogColor", SkyColour());
    return program;
}

// The depth pass draws into the map: it is not bound for reading there. Sampling a texture that is being
// drawn into is undefined, and this software renderer answers each such binding by flushing the whole
// 4096 x 4096 pass: once per rail piece, most of what the roller coaster cost.
void FinalScene::BindTrackShadowMap(GLuint program, const PassContext& pass) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, pass.DepthFromLight() ? 0 : depthTexture);
    SetUniformIfPresent(program, "depthMap", 1);
    SetUniformIfPresent(program, "light", -Normalize(light.front));
}

// Every rail piece in one draw from one kept buffer, each vertex carrying its piece's frame.
void FinalScene::DrawRails(const std::vector<RailVertex>& rails, const PassContext& pass) {
    const GLuint program = UseTrackProgram(pass);
    BindTrackShadowMap(program, pass);
    railBatch.Draw(rails);
    glUseProgram(0);
    glBindVertexArray(0);
}

// One rail piece as a two-vertex line strip that the Track program turns into rails, with the piece's own
// vertex array and buffer. The frame goes as the three uniforms and, for the vertex stage, as constant vertex
// attributes.
void FinalScene::DrawRailPiece(const RailPiece& piece, const PassContext& pass) {
    const TrackSample ends[2] = {samples[piece.i], samples[piece.j]};
    const TemporaryLineBuffer buffer(ends, 2, sizeof(TrackSample));  // deleted when the piece is drawn
    const GLuint program = UseTrackProgram(pass);
    SetUniformIfPresent(program, "front", piece.front);
    SetUniformIfPresent(program, "final", piece.down);
    SetUniformIfPresent(program, "left", piece.left);
    glVertexAttrib3f(1, piece.front.x, piece.front.y, piece.front.z);
    glVertexAttrib3f(2, piece.down.x, piece.down.y, piece.down.z);
    glVertexAttrib3f(3, piece.left.x, piece.left.y, piece.left.z);
    BindTrackShadowMap(program, pass);
    buffer.Draw(GL_LINE_STRIP);
    glUseProgram(0);
    glBindVertexArray(0);
}

// Pillars or cars that the pass shows: one instanced draw when they can share it, else one draw each.
void FinalScene::DrawGroup(std::vector<RenderObject>& group, const Mat4* viewProjection, const PassContext& pass,
                           const std::function<bool(Vec3, float)>& shows) {
    std::vector<RenderObject> shown;
    for (const RenderObject& object : group)
        if (shows(object.position, ReachOfUnitMesh(object.scale))) shown.push_back(object);
    if (savings->batchCoaster && !shown.empty() && ShareOneDraw(shown)) {
        const InstancedObjects copies(shown);
        DrawObject(shown.front(), viewProjection, pass, &copies);
        return;
    }
    for (RenderObject& object : group)
        if (shows(object.position, ReachOfUnitMesh(object.scale))) DrawObject(object, viewProjection, pass);
}

// The pillar under sample i: a unit cube stretched from 9.8 below the origin up to just above the track,
// moved out of sight where the track is upside down. A track edited longer than the built-in one has more
// pillar places than pillars: those stay empty.
void FinalScene::PlacePillar(uint32_t i, Vec3 down) {
    const size_t index = i / static_cast<uint32_t>(pillarSpacing);
    if (index >= pillars.size()) return;
    RenderObject& pillar = pillars[index];
    const Vec3 p = samples[i].position;
    pillar.position = {p.x + PILLAR_SHIFT * down.x, p.y, p.z + PILLAR_SHIFT * down.z};
    pillar.scale = {PILLAR_WIDTH, p.y + PILLAR_FOOT, PILLAR_WIDTH};
    if (down.y > 0) pillar.position = {HIDDEN, HIDDEN, HIDDEN};
    pillar.position.y = static_cast<float>(pillar.position.y - ((pillar.position.y + PILLAR_FOOT) * 0.5f - PILLAR_TOP));
    pillar.UpdateTransform();
}
