// The interface every scene implements: these virtuals are the whole contract between a scene and the
// application. A scene is a folder (src/scenes/<scene>/) and a row of the application's scene table (label,
// button layout, Scene*); the application reaches it only through these hooks, and every hook but Update and
// Draw has a default that does nothing, so a scene overrides only what it has.
//
// Update(): input and state; draws nothing. A scene that draws everything with one raster state sets it first
//   (ApplyRasterState: Model, Noise); the state steps that need no GL context follow (UpdateState where they
//   are one step), so tests and benchmarks can run them alone.
// Draw(): the passes, each a named function timed under one pass name ("Object draws" for a scene's
//   objects; "Shadow pass" then "Visible pass" in the Shadow scene; "Shadow pass", "Terrain", "Coaster" and
//   "Water" in the final scene), each setting the raster state it needs; then DrawPanels(), the scene's
//   windows. A scene whose panel changes what it draws in the same frame builds its panels first (Noise,
//   Curve), or draws that part after them (the Model scene's grid of copies). Each draw is handed the pass
//   it belongs to (objects/pass_context.hpp); nothing of a pass stays set on the scene. Two state steps stay
//   in Draw because moving them would change what a frame shows: the Noise scene's animation clock advances
//   after its panel and the next Update draws its image from it (moved into Update, every animated image would
//   run one step ahead), and the final scene samples its track and places its pillars before its passes (an
//   edit reaches the rails before it reaches the train).
// camera.Update(): at the start of Draw() in Model and Noise, so that a scene button pressed this frame
//   already draws from the camera it reset (the Noise update works with the matrices of the last draw);
//   early in Update() in Shadow and Final, whose updates place the light's marker from it.
//
// Resets, from the smallest: a scene's own "Reset" button (ResetSettings, what its help text promises);
// Start(), what pressing the scene's button resets; RestoreStart(), every setting back to the scene's start
// values (the "Try" list's "Reset", always followed by Start()). The start values live once, in the scene's
// header, and all three are built from them.
#pragma once

#include <string>
#include <vector>

#include "core/panel.hpp"
#include "core/try_views.hpp"
#include "render/shader_program_table.hpp"

// The size of a depth map a scene renders from the light; 0 x 0 for none.
struct DepthMapSize {
    int width = 0;
    int height = 0;
};

class Scene {
public:
    // [SECTION] the frame (called once each per frame, in this order)

    // Handles input and updates state; draws nothing.
    virtual void Update() = 0;
    // Renders the scene and builds its GUI panels (called inside the "Scene" window).
    virtual void Draw() = 0;

    // [SECTION] start and restore

    // What pressing the scene's button resets, after the camera's place and orientation and before the meshes
    // (camera speed, light, clocks).
    virtual void Start() {}
    // Every setting back to how the program starts the scene; the user's work (points, track) stays.
    virtual void RestoreStart() {}

    // [SECTION] GPU resources

    // Made once at start-up with the context current, after the programs, before the meshes' upload.
    virtual void CreateGpuResources() {}
    // At shutdown, with the context still current: whatever the scene keeps between frames.
    virtual void ReleaseGpuResources() {}

    // [SECTION] saved work named on the command line ("--track", "--curves")

    // Reads the file before the window opens and keeps what it holds; returns why it cannot be used, or "".
    virtual std::string ReadStartFile(const std::string& path) { return path + ": this scene keeps no saved work"; }
    // Puts what ReadStartFile kept in place, once the scene's GPU resources exist; the panel's file name field
    // then names the file, so a save goes back to where the work came from.
    virtual void ApplyStartFile() {}

    // [SECTION] what the frame asks of every scene, shown or not

    // Writes the scene's part of the record DrawObject reads; called for every scene before the current one
    // draws, so a scene also sees the others' settings as they are now.
    virtual void ShareObjectDrawSettings() const {}
    // True while the keys and the mouse steer the light instead of the camera. Asked of every scene: the
    // steering outlives a switch to a scene that leaves the light alone.
    virtual bool SteersLight() const { return false; }
    // Called on every scene when another scene takes the keys back for the camera.
    virtual void ReturnKeysToCamera() {}
    // False for a scene whose button leaves the light and its steering alone (pressing it keeps "Light Mode").
    virtual bool TakesKeysBack() const { return true; }

    // [SECTION] what the shown scene adds to the frame

    // The right mouse button was released this frame (called just before Update).
    virtual void RightButtonReleased() {}
    // True while the camera flies fast (the "Camera" window says so).
    virtual bool FastFlight() const { return false; }
    // False for a scene that does not look through the camera: its "Camera" window is hidden.
    virtual bool UsesCamera() const { return true; }
    // The first-use places of the scene's windows.
    virtual std::vector<PanelRect> PanelRects() const { return {}; }
    // The "Try" list at the top of the scene's main window, or nullptr for a scene without one.
    virtual TryList* Views() { return nullptr; }
    // Turns the object the scene shows to a view's angles (radians about x, y and z); a scene that shows no
    // object to turn ignores it.
    virtual void TurnShownObject(Vec3 /*angles*/) {}
    // For "Stats": the depth map the scene renders from the light, and a line or two about what it drew last.
    virtual DepthMapSize DepthMap() const { return {}; }
    virtual std::string DrawSummary() const { return {}; }
    // One line on what the program draws in this scene, for the "Shaders" window ("the ground, its grass
    // blades and the water"); nullptr for a program the scene does not draw.
    virtual const char* ProgramPurpose(ProgramId /*program*/) const { return nullptr; }
};
