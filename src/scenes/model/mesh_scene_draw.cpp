// The "Model" scene's drawing: the light marker, the selected object, then its windows (which draw the grid).
#include "core/camera.hpp"
#include "objects/draw_object.hpp"
#include "objects/object_draw_settings.hpp"
#include "render/light.hpp"
#include "render/pass_timers.hpp"
#include "scenes/model/mesh_scene.hpp"

void MeshScene::Draw() {
    TimedPass pass("Object draws");  // the grid's copies are drawn from the panel
    DrawObjectPass();
    DrawPanels();
}

// The marker and the selected object show the state from before this frame's controls.
void MeshScene::DrawObjectPass() {
    ShareDrawSettings();
    camera.Update();
    light.UpdateMarker(camera.ViewProjection(), false);
    RenderObject& marker = objects[LIGHT_MARKER_OBJECT];
    marker.toon = Selected().toon;
    marker.fog = Selected().fog;
    DrawObject(marker, &light.markerMvp, COLOUR_PASS);
    Selected().UpdateTransform();
    DrawObject(Selected(), &camera.mvp, COLOUR_PASS);
}

void MeshScene::ShareDrawSettings() const {
    ModelDrawSettings& shared = objectDrawSettings.model;
    shared.fogColor = {fogColor[0], fogColor[1], fogColor[2]};
    shared.fogMin = fogMin;
    shared.fogMax = fogMax;
    shared.shrinkSize = shrinkSize;
    shared.levelInner = levelInner;
    shared.levelOuter = levelOuter;
    shared.sphereMode = sphereMode;
    shared.explodeAmount = explodeAmount;
    objectDrawSettings.TexturesOf(ProgramId::Grass).image = &grassNoise;
}
