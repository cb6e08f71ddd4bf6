// The final scene's windows: "Final Scene" (fog, toon, time, roller coaster, resets, saving and loading the
// track) and "Hermite Point Info" (the selected track point's position, tangent and banking angle).
#include <imgui.h>

#include "core/camera.hpp"
#include "core/panel.hpp"
#include "core/try_views.hpp"
#include "render/light.hpp"
#include "scenes/final/final_scene.hpp"
#include "text/excerpt.hpp"

namespace {
// The lower bound keeps the day moving: SkyColour takes the cosine of timeSpeed * time /
// DAY_DIVISOR, so a speed of 0 would hold the sky at its noon colour.
constexpr int32_t MIN_TIME_SPEED = 1;
constexpr int32_t MAX_TIME_SPEED = 50;
const ImVec2 BUTTON_SIZE(100, 50);
const ImVec2 FILE_BUTTON_SIZE(100, 0);  // as wide as the buttons above, a text line high
// Narrow sliders keep the auto-sized window inside its first-use column at the right edge.
constexpr float WIDGET_WIDTH = 140;

// The right column: the scene's window, the point editor below it.
const PanelRect SCENE_RECT{"Final Scene", {728, 10}, {262, 443}};  // its size with the coaster on
// Starts 8 below the scene window: 10 + 443 = 453, and 461 - 453 = 8. A taller SCENE_RECT needs
// this one moved down by the same amount.
const PanelRect POINT_RECT{"Hermite Point Info", {728, 461}, {262, 240}};

// Widget labels, the 512 x 512 grid and the 35 points are quoted here as plain text, so a change
// to any of them has to be repeated by hand.
const char* const HELP =
    "The final scene puts the techniques of the other scenes together in one landscape.\n"
    "- Terrain: value-noise heights on a 512 x 512 grid. Near the eye the tessellation stage splits the "
    "ground and the geometry stage grows a grass blade on each small triangle; the blades lean with a "
    "scrolling noise, so gusts of wind roll across the meadow.\n"
    "- Water: the same grid drawn a second time as a flat water surface where the ground lies low.\n"
    "- Day and night: the sun circles the land and the moon stays opposite it; the sky's colour follows the "
    "sun and turns black at night.\n"
    "- Shadows: the sun is a shadow-mapping light: a first pass renders the depth of the ground, the track "
    "and the train as the sun sees them, the second darkens what lies behind that depth.\n"
    "- Fog fades the distance into the sky's colour; Toon cuts the lighting into a few flat bands.\n"
    "- Roller coaster: the track is a closed Hermite spline through 35 points, each with a tangent and a "
    "banking angle that tilts the rails; the train keeps a steady speed in the station, gains speed going "
    "down, loses it going up, and brakes at the end of the ride.\n\n"
    "Try first: tick Rollercoaster, then Coaster Cam to ride in the front car. Set Time Speed to 50 to watch "
    "a day pass in seconds, and tick Fog and Toon. Untick Coaster Cam, tick Show Points and click a marker to "
    "move its point.\n\n"
    "Fog, Toon: as above, on the ground, the track and the train.\n"
    "Stop Time: the day stands still (sun, moon and wind).\n"
    "Time Speed: how fast the sun and the moon circle; changing it restarts the day at noon.\n"
    "Rollercoaster: the train, its track and pillars; the train starts in the station.\n"
    "Coaster Cam: the camera rides in the front car; unticking it puts the camera back where Reset does.\n"
    "Show Points: the track's 35 points as markers; click one to edit its position, tangent and banking angle "
    "in \"Hermite Point Info\".\n"
    "Show Track: the rails and pillars (the train runs without them).\n"
    "Reset: camera, light, time and every switch back to the start (Coaster Cam and the camera's speed stay).\n"
    "Coaster Reset: the train back in the station, standing.\n"
    "Track File, Save Track / Load Track: the 35 points with their tangents and banking angles, in the file "
    "named (JSON, in the working folder unless the name says otherwise). A file that cannot be used changes "
    "nothing and the line below the buttons says why; start the program on a saved track with --track FILE.\n"
    "Keys: W/S/A/D move, Q/E up and down, Space toggles mouse look, the right mouse button fast flight on and "
    "off (\"Fast flight on\" in the Camera window). A frame takes about a second on a software renderer: "
    "tick \"Steady speed\" in the Camera window to move per second rather than per frame.";
const char* const DETAIL_LEVELS_HELP =
    "Detail by distance: the ground is cut into 32 x 32 blocks. Near the eye a block uses every vertex of "
    "the grid (the grass needs every small triangle); farther out it uses every 2nd, 4th, 8th or 16th "
    "vertex, so the renderer is handed far fewer patches where a patch covers a pixel or less.\n"
    "Ticked, each block is tinted by its level: none at full detail, then yellow, orange, red and purple "
    "for every 2nd, 4th, 8th and 16th vertex. Fly around and watch the levels follow the eye; \"Stats\" "
    "counts the patches each pass hands over and the blocks at each level.";
}  // namespace

// Poses picked from screenshots at the window's size with the panels where they start. No view touches the
// track's points: a track the user edited or loaded stays.
TryList& FinalTryList() {
    // Built on the first call and then shared, so Views and DrawScenePanel work on the same list.
    // The quoted names repeat the widget labels in DrawScenePanel and must change with them.
    // "Rollercoaster" stands first in its lists because ticking it runs ResetCoaster, which clears
    // showPoints, and because the Coaster Cam and Show Points boxes are drawn only while it is on.
    static TryList list{{
        {"Ride the coaster",
         "From the front car through banked curves and loops.",
         {"Coaster Cam", "off"},
         {{"Rollercoaster", "on"}, {"Coaster Cam", "on"}},
         "Vorlo_Geometry_Track.geo"},
        {"Night over the lake",
         "The day at 50 times: sunset, moonrise, a darkening sky.",
         {"Time Speed", "1"},
         {{"Time Speed", "50"}},
         "Vorlo_Fragment_GrassFin.frag"},
        {"Edit the track",
         "Each marker is a track point: click one to edit it.",
         {"Show Points", "off"},
         {{"Rollercoaster", "on"}, {"Show Points", "on"}},
         "Vorlo_Geometry_Track.geo"},
        {"Toon and fog",
         "Toon bands of light; fog fades far hills into the sky.",
         {"Toon", "off"},
         {{"Fog", "on"}, {"Toon", "on"}},
         "Vorlo_Fragment_GrassFin.frag",
         ViewPose{{0, 30, 60}, 240, -15}},
        {"Coaster shadows",
         "The sun's depth map puts the track's shadow on the grass.",
         {"Show Track", "off"},
         {{"Rollercoaster", "on"}},
         "Vorlo_Fragment_GrassFin.frag",
         ViewPose{{20, 80, 90}, 250, -45}},
        {"Detail by distance",
         "Far ground uses fewer vertices: tints show each level.",
         {"Show detail levels", "off"},
         {{"Show detail levels", "on"}},
         "Vorlo_Geometry_GrassFin.geo",
         ViewPose{{0, 80, 0}, 270, -30}},
    }};
    return list;
}

TryList* FinalScene::Views() { return &FinalTryList(); }

// Both rectangles are returned whether or not a point is selected, although the point window is
// drawn only with a selection.
std::vector<PanelRect> FinalScene::PanelRects() const { return {SCENE_RECT, POINT_RECT}; }

// Draw calls this after both passes, so a switch changed here first affects the picture of the
// next frame.
void FinalScene::DrawPanels() {
    DrawScenePanel();
    // Tested after the scene panel has run, because its checkbox and reset buttons can clear
    // selectedPoint through ResetCoaster in this same frame; DrawPointInfo dereferences the
    // pointer unchecked.
    if (selectedPoint) DrawPointInfo();
}

void FinalScene::DrawScenePanel() {
    // Sized to its widgets in every state: the coaster's extra boxes must not bring a scrollbar.
    BeginPanel(SCENE_RECT, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::PushItemWidth(WIDGET_WIDTH);
    DrawTryList(FinalTryList());
    PanelCheckbox("Fog", &fog);
    PanelCheckbox("Toon", &toon);
    PanelCheckbox("Stop Time", &stopTime);
    // The sky's angle depends on the product timeSpeed * time, so a new speed alone would make the
    // day jump: at time 100, going from 1 to 50 would move the product from 100 to 5000.
    // Restarting at 0 gives the same noon for every speed.
    if (ClampedSliderInt("Time Speed", &timeSpeed, MIN_TIME_SPEED, MAX_TIME_SPEED)) time = 0;
    // Runs on ticking and on unticking alike. Unticking therefore also drops the selected point,
    // and the point window closes in the same frame.
    if (PanelCheckbox("Rollercoaster", &rollercoaster)) ResetCoaster();
    if (rollercoaster) {
        // The checkbox has already written the new value when the second operand is read, so
        // !coasterCam means it was just unticked. Ticking leaves the camera alone here.
        if (PanelCheckbox("Coaster Cam", &coasterCam) && !coasterCam) ResetCamera();
        PanelCheckbox("Show Points", &showPoints);
        PanelCheckbox("Show Track", &showTrack);
    }
    if (PanelButton("Reset", BUTTON_SIZE)) ResetSettings();
    // With the coaster off, or just switched off by Reset, no second button follows and the help
    // marker takes this place beside Reset.
    ImGui::SameLine();
    if (rollercoaster && PanelButton("Coaster Reset", BUTTON_SIZE)) ResetCoaster();
    HelpMarker(HELP, WIDE_HELP_WIDTH_IN_FONT_SIZES);
    if (rollercoaster) DrawTrackFileRow();
    PanelCheckbox("Show detail levels", &showDetailLevels);
    ImGui::SameLine();
    HelpMarker(DETAIL_LEVELS_HELP);
    ImGui::PopItemWidth();
    ImGui::End();
}

void FinalScene::DrawTrackFileRow() {
    FileNameField("Track File", &trackFile);
    if (PanelButton("Save Track", FILE_BUTTON_SIZE)) SaveTrack();
    ImGui::SameLine();
    if (PanelButton("Load Track", FILE_BUTTON_SIZE)) LoadTrack();
    // Drawn after both buttons, so the outcome of a save or load shows in the frame of the click.
    ShowFileStatus(trackFileStatus);
}

void FinalScene::SaveTrack() { trackFileStatus.Report(SaveTrackFile(trackFile, TrackRows()), "Saved " + ShownPath(trackFile)); }

void FinalScene::LoadTrack() {
    const TrackLoad load = LoadTrackFile(trackFile);
    // The track is replaced only when the error is empty; after a failed read the current points
    // stay, and Report gets the reason.
    if (load.error.empty()) SetTrack(load.rows);
    trackFileStatus.Report(load.error, "Loaded " + ShownPath(trackFile));
}

// Only reads and stores the rows under their path; the scene's track stays as it is until
// ApplyStartFile passes them to SetTrack.
std::string FinalScene::ReadStartFile(const std::string& path) {
    // Not const, unlike in LoadTrack, so that std::move below can hand the rows over instead of
    // copying them.
    TrackLoad load = LoadTrackFile(path);
    return startTrack.Keep(path, load.error, std::move(load.rows));
}

void FinalScene::ApplyStartFile() {
    startTrack.Apply([this](const std::vector<TrackRow>& rows, const std::string& path) {
        SetTrack(rows);
        // Puts the start file's name in the Track File field, so Save Track writes back to that
        // file unless the user changes the name.
        trackFile = path;
    });
}

// Finds the key by comparing addresses, as DrawCoaster does to colour the selected marker.
// selectedPoint must therefore point at the entry inside trackPoints, not at a copy; null or a
// foreign pointer gives -1.
int32_t FinalScene::SelectedPointKey() const {
    for (const auto& entry : trackPoints)
        if (&entry.second == selectedPoint) return entry.first;
    return -1;
}

// Needs a selected point: DrawPanels checks for one before calling.
void FinalScene::DrawPointInfo() {
    BeginPanel(POINT_RECT);
    ImGui::AlignTextToFramePadding();  // a row as high as the fields below it
    // Keys are shown one higher, so key 0 reads "Point 1".
    ImGui::Text("Point %d of %d", SelectedPointKey() + 1, trackPointCount);
    // A reference into the marker: the fields edit the track point directly, with no separate step
    // to apply or undo.
    Vec3& position = selectedPoint->marker.position;
    PanelInputFloat("X Axis", &position.x);
    PanelInputFloat("Y Axis", &position.y);
    PanelInputFloat("Z Axis", &position.z);
    PanelInputFloat("X Tangent", &selectedPoint->tangent.x);
    PanelInputFloat("Y Tangent", &selectedPoint->tangent.y);
    PanelInputFloat("Z Tangent", &selectedPoint->tangent.z);
    PanelInputFloat("Angle", &selectedPoint->angle);
    ImGui::End();
}

// The train back at the station, standing; the track shown without its markers, none of them selected.
void FinalScene::ResetCoaster() {
    carIndex = START_CAR_INDEX;
    speed = 0;
    showPoints = false;
    showTrack = true;
    // Cleared together with showPoints, since without markers the selection would have nothing on
    // screen; null also keeps the point window closed.
    selectedPoint = nullptr;
}

// Camera, light and every switch back to the start; "Coaster Cam", the train's progress and the camera's
// speed stay as they are.
void FinalScene::ResetSettings() {
    ResetCamera();
    ApplyLightPreset(FINAL_LIGHT);
    // Time 0 makes the cosine in SkyColour 1, which gives the noon sky (0, 0.7, 0.9).
    time = 0;
    timeSpeed = START_TIME_SPEED;
    fog = toon = false;
    stopTime = false;
    showDetailLevels = false;
    rollercoaster = false;
    // Writing the flag above does not go through the checkbox in DrawScenePanel, so its reset has
    // to be called here.
    ResetCoaster();
}

// Reports the counts that DrawTerrain stored for each pass the last time it ran, one patch for
// every three indices.
std::string FinalScene::DrawSummary() const {
    const uint32_t* patches = terrainPatches;
    std::string summary = "Patches: shadow " + std::to_string(patches[static_cast<int>(PassKind::DepthFromLight)]) +
                          ", terrain " + std::to_string(patches[static_cast<int>(PassKind::Colour)]) + ", water " +
                          std::to_string(patches[static_cast<int>(PassKind::Water)]);
    // With culling off, PrepareTerrain returns before UpdateDetail, so the block levels are not
    // kept up to date and are left out.
    if (!savings->cullTerrain) return summary + " (the whole grid)";
    // One counter per level from 0 to COARSEST_LEVEL, indexed by the level itself. Level n stands
    // for every 2^n-th vertex, so level 3 is every 8th.
    int32_t blocks[COARSEST_LEVEL + 1] = {};
    for (int32_t level : keptTerrain.Detail().Levels()) ++blocks[level];
    // The five strides are written out by hand and must stay in step with COARSEST_LEVEL, as the
    // loop below prints one number per level in this order.
    summary += "\nBlocks by level (every 1st, 2nd, 4th, 8th, 16th vertex):";
    for (int32_t count : blocks) summary += " " + std::to_string(count);
    return summary;
}
