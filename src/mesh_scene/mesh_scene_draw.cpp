// The "Model" scene's drawing: the light marker, the selected object, then its windows (which draw the grid).
#include "app/core/camera.hpp"
#include "mesh_scene/draw_object.hpp"
#include "mesh_scene/mesh_scene.hpp"
#include "render/light.hpp"
#include "render/pass_timers.hpp"

void MeshScene::Draw() {
    TimedPass pass("Object draws");  // the grid's copies are drawn from the panel
    DrawObjectPass();
    DrawPanels();
}

// The marker and the selected object show the state from before this frame's controls.
void MeshScene::DrawObjectPass() {
    camera.Update();
    light.UpdateMarker(camera.ViewProjection(), false);
    RenderObject& marker = objects[LIGHT_MARKER_OBJECT];
    marker.toon = Selected().toon;
    marker.fog = Selected().fog;
    DrawObject(marker, &light.markerMvp);
    Selected().UpdateTransform();
    DrawObject(Selected(), &camera.mvp);
}
