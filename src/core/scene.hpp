// The interface every scene implements, and the one shape all five follow.
//
// Update(): input and state; draws nothing. A scene that draws everything with one raster state sets it first
//   (ApplyRasterState: Model, Noise); the state steps that need no GL context follow (UpdateState where they
//   are one step), so tests and benchmarks can run them alone.
// Draw(): the passes, each a named function timed under one pass name ("Object draws" for a scene's
//   objects; "Shadow pass" then "Visible pass" in the Shadow scene; "Shadow pass", "Terrain", "Coaster" and
//   "Water" in the final scene), each setting the raster state it needs; then DrawPanels(), the scene's
//   windows. A scene whose panel changes what it draws in the same frame builds its panels first (Noise,
//   Curve). Two state steps stay in Draw because moving them would change what a frame shows: the Noise
//   scene's animation clock advances after its panel and the next Update draws its image from it (moved
//   into Update, every animated image would run one step ahead), and the final scene samples its track and places its pillars before its passes (an edit reaches the
//   rails before it reaches the train).
// camera.Update(): at the start of Draw() in Model and Noise, so that a scene button pressed this frame
//   already draws from the camera it reset (the Noise update works with the matrices of the last draw);
//   early in Update() in Shadow and Final, whose updates place the light's marker from it.
// Resets: the "Reset" button of a scene's main window calls ResetSettings().
#pragma once

class Scene {
public:
    // Handles input and updates state; draws nothing.
    virtual void Update() = 0;
    // Renders the scene and builds its GUI panels (called inside the "Scene" window).
    virtual void Draw() = 0;
};
