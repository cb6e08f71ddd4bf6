// The "Model" scene's drawing: the light marker, the selected object, its windows, then the grid's copies.
#include "core/camera.hpp"
#include "objects/draw_object.hpp"
#include "objects/object_draw_settings.hpp"
#include "render/light.hpp"
#include "render/pass_timers.hpp"
#include "scenes/model/mesh_scene.hpp"

void MeshScene::Draw() {
    TimedPass pass("Object draws");
    DrawObjectPass();
    DrawPanels();
    DrawGridPass();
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

// After the panels, so the copies show this frame's grid size, fog and effect controls; they take the selected
// object's look at draw time, and appear from the frame after grid mode is switched on (they are rebuilt by the
// next update).
void MeshScene::DrawGridPass() {
    if (!gridMode) return;
    if (!skipGridDraw) {
        ShareDrawSettings();
        const RenderObject& original = Selected();
        for (const std::unique_ptr<RenderObject>& copy : gridObjects) {
            copy->toon = original.toon;
            copy->fog = original.fog;
            copy->color = original.color;
            copy->programIndex = original.programIndex;
            copy->primitive = original.primitive;
            DrawObject(*copy, &camera.mvp, COLOUR_PASS);
        }
    }
    skipGridDraw = false;
}
