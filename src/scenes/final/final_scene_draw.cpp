// The final scene's render passes: the shadow pass into the light's depth map, then the visible pass under a
// sky that follows the day cycle, the roller coaster (markers, rail pieces, pillars, cars) and the water surface last.
//
// Contents: sky -- Draw (shadow pass, visible pass, terrain) -- DrawCoaster (rail pieces, pillars)
#include <cmath>

#include "core/camera.hpp"
#include "objects/draw_object.hpp"
#include "objects/object_draw_settings.hpp"
#include "render/light.hpp"
#include "render/line_buffer.hpp"
#include "render/pass_timers.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/final/final_scene.hpp"

namespace {
constexpr uint32_t PIECE_SAMPLES = 5;        // samples spanned by one rail piece
constexpr float RAIL_HALF_GAUGE = 0.3f;      // "left" is this long
constexpr float PILLAR_SHIFT = 0.05f;        // toward the side the banked rails lean to
constexpr float PILLAR_WIDTH = 0.2f;
constexpr float PILLAR_FOOT = 10.0f;         // pillars reach down to 9.8 below the origin
constexpr double PILLAR_TOP = 0.2;           // and 0.2 above their track point
constexpr float HIDDEN = 2000000.0f;         // where pillars under inverted track go
constexpr float DAY_DIVISOR = 100.0f;        // the day angle is timeSpeed x time / 100 radians
constexpr float SKY_GREEN = 0.7f;            // the noon sky (0, 0.7, 0.9)
constexpr float SKY_BLUE = 0.9f;
}  // namespace

// ---- sky --------------------------------------------------------------------------------------

Vec3 FinalScene::SkyColour() const {
    const float c = std::cos(static_cast<float>(timeSpeed) * time / DAY_DIVISOR);
    return {0, SKY_GREEN * c, SKY_BLUE * c};
}

// ---- Draw (shadow pass, visible pass) -------------------------------------------------------------

void FinalScene::Draw() {
    DrawShadowPass();
    DrawVisiblePass();
    DrawPanels();
}

void FinalScene::ShareDrawSettings() const {
    DayDrawSettings& shared = objectDrawSettings.day;
    shared.depthTexture = depthTexture;
    shared.fogColor = SkyColour();
    shared.fogMin = fogMin;
    shared.fogMax = fogMax;
    shared.sea = sea;
    shared.grassImage = &animatedNoise;
}

void FinalScene::DrawShadowPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, depthFramebuffer);
    glViewport(0, 0, depthMapWidth, depthMapHeight);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    glDisable(GL_CULL_FACE);
    depthPass = true;
    sea = false;
    ShareDrawSettings();
    {
        TimedPass pass("Shadow pass");
        DrawTerrain(light.mvp, ShadowCasterReach(light.front));
        if (rollercoaster) DrawCoaster();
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
    depthPass = false;
    sea = false;
    ShareDrawSettings();
    {
        TimedPass pass("Terrain");  // with the sun and the moon
        DrawTerrain(camera.mvp, GroundReach());
        for (int32_t object : {SUN_OBJECT, MOON_OBJECT}) DrawObject(objects[object], &camera.mvp);
    }
    if (rollercoaster) {
        TimedPass pass("Coaster");
        DrawCoaster();
    }
    sea = true;  // stays set until the next frame's depth pass
    ShareDrawSettings();
    {
        TimedPass pass("Water");
        DrawTerrain(camera.mvp, WaterReach());
    }
}

void FinalScene::DrawTerrain(const Mat4& viewProjection, const TerrainReach& reach) {
    RenderObject& terrain = objects[TERRAIN_OBJECT];
    constexpr uint32_t quadsPerSide = IMAGE_SIZE - 1;
    constexpr int32_t gridIndices = quadsPerSide * quadsPerSide * INDICES_PER_QUAD;
    if (!cullTerrain || meshes[terrain.meshIndex].indexCount != gridIndices) {
        DrawObject(terrain, &viewProjection);
        return;
    }
    const std::vector<IndexSpan> spans = TerrainSpansInView(terrain.model, camera.mvp, reach, quadsPerSide);
    DrawObject(terrain, &viewProjection, &spans);
}

// ---- DrawCoaster ------------------------------------------------------------------------------

void FinalScene::DrawCoaster() {
    if (showPoints)
        for (auto& entry : trackPoints) {
            TrackPoint& point = entry.second;
            point.marker.color = &point == selectedPoint ? SELECTED_MARKER_COLOR : TRACK_MARKER_COLOR;
            DrawObject(point.marker, &camera.mvp);
        }
    SampleTrack();
    const Mat4* viewProjection = depthPass ? &light.mvp : &camera.mvp;
    if (showTrack) {
        // A track edited down to five samples or fewer has no piece (the unsigned bound would wrap).
        const uint32_t count = static_cast<uint32_t>(samples.size());
        if (count > PIECE_SAMPLES)
            for (uint32_t i = 0; i < count - PIECE_SAMPLES; i += PIECE_SAMPLES) DrawRailPiece(i);
        for (RenderObject& pillar : pillars) DrawObject(pillar, viewProjection);
    }
    for (RenderObject& car : cars) DrawObject(car, viewProjection);
}

// One rail piece: samples i and i + 5 (the last piece closes onto sample 0) as a two-vertex line strip that
// the Track program turns into rails, with the piece's own vertex array and buffer.
void FinalScene::DrawRailPiece(uint32_t i) {
    const uint32_t count = static_cast<uint32_t>(samples.size());
    const uint32_t j = count - i - PIECE_SAMPLES < PIECE_SAMPLES ? 0 : i + PIECE_SAMPLES;
    const TrackSample ends[2] = {samples[i], samples[j]};
    const TemporaryLineBuffer piece(ends, 2, sizeof(TrackSample));  // deleted when the piece is drawn

    const GLuint program = shaderPrograms.GetHandle(ProgramId::Track);
    glUseProgram(program);
    SetUniformIfPresent(program, "mvpMat", depthPass ? light.mvp : camera.mvp);
    SetUniformIfPresent(program, "LmodeMat", light.mvp);
    SetUniformIfPresent(program, "fog", static_cast<int>(fog));
    SetUniformIfPresent(program, "toon", static_cast<int>(toon));
    SetUniformIfPresent(program, "fogColor", SkyColour());

    const Vec3 front = Normalize(samples[j].position - samples[i].position);
    const Vec3 down = BankedNormal(front, BankingAngle(i, i + PIECE_SAMPLES));
    const Vec3 left = Normalize(Cross(front, down)) * RAIL_HALF_GAUGE;
    if (i % static_cast<uint32_t>(pillarSpacing) == 0) PlacePillar(i, down);

    SetUniformIfPresent(program, "front", front);
    SetUniformIfPresent(program, "final", down);
    SetUniformIfPresent(program, "left", left);
    // The depth pass draws into the map: it is not bound for reading there. Sampling a texture that is being
    // drawn into is undefined, and this software renderer answers each such binding by flushing the whole
    // 4096 x 4096 pass: once per rail piece, most of what the roller coaster cost.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depthPass ? 0 : depthTexture);
    glUniform1i(glGetUniformLocation(program, "depthMap"), 1);
    SetUniformIfPresent(program, "light", -Normalize(light.front));

    piece.Draw(GL_LINE_STRIP);
    glUseProgram(0);
    glBindVertexArray(0);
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
