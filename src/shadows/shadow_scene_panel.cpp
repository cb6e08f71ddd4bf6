// The "Shadow Modeling" window: light camera, depth bias, map settings, overlays, "Light Mode", "Reset".
#include <imgui.h>

#include "app/camera.hpp"
#include "app/gui_layout.hpp"
#include "render/light.hpp"
#include "render/math.hpp"
#include "shadows/shadow_scene.hpp"

namespace {
// Narrow widgets leave room for the longest label ("Shadow Resolution") inside the window's first-use width.
constexpr float WIDGET_WIDTH = 150;

const char* const LIGHTING_TYPE_ITEMS[] = {"Border", "Open"};
const char* const DEPTH_COMPONENT_ITEMS[] = {"32bit", "24bit", "16bit"};
const char* const SHADOW_RESOLUTION_ITEMS[SHADOW_RESOLUTION_COUNT] = {"64",   "128",  "256",  "512",
                                                                       "1024", "2048", "4096", "8192"};
}  // namespace

void ShadowScene::DrawPanel() {
    BeginPanel("Shadow Modeling");
    ImGui::PushItemWidth(WIDGET_WIDTH);
    ImGui::Checkbox("Light Mode", &lightMode);
    ImGui::Checkbox("Light Map", &showLightMap);
    ImGui::Checkbox("Show Frustum", &showFrustum);
    ClampedSliderFloat("Light Near Plane", &light.near, 1, 100);
    ClampedSliderFloat("Light Far Plane", &light.far, 10, 500);
    ClampedSliderFloat("Field of View", &light.fov, SIXTEENTH_PI, THREE_QUARTER_PI);
    ClampedSliderFloat("Offset Factor", &offsetFactor, 0, 10);
    ClampedSliderFloat("Offset Units", &offsetUnits, 0, 10);
    // Every pick re-creates the map, the item already chosen included.
    if (ItemCombo("Lighting Type", &lightingType, LIGHTING_TYPE_ITEMS)) RecreateShadowMap();
    ImGui::Checkbox("Backlight", &backlight);
    if (ItemCombo("Depth Component", &depthComponent, DEPTH_COMPONENT_ITEMS)) RecreateShadowMap();
    if (ItemCombo("Shadow Resolution", &shadowResolution, SHADOW_RESOLUTION_ITEMS)) RecreateShadowMap();
    if (ImGui::Button("Reset", ImVec2(100, 50))) {
        ResetSettings();
        RecreateShadowMap();
    }
    ImGui::PopItemWidth();
    ImGui::End();
}

void ShadowScene::ResetSettings() {
    ResetCamera();  // the speed stays as it is

    ApplyLightPreset(SHADOW_LIGHT);  // the light's kind stays as it is

    showLightMap = false;
    showFrustum = false;
    offsetFactor = 1;
    offsetUnits = 1;
    lightingType = LightingType::Border;
    depthComponent = DEPTH_32_BIT;
    shadowResolution = DEFAULT_SHADOW_RESOLUTION;
    lightMode = false;
    backlight = false;
}
