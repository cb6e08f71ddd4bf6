// The "Shadow Modeling" window: light camera, depth bias, map settings, overlays, "Light Mode", "Reset".
#include <imgui.h>

#include "core/camera.hpp"
#include "core/panel.hpp"
#include "core/try_views.hpp"
#include "render/light.hpp"
#include "render/math.hpp"
#include "scenes/shadow/shadow_scene.hpp"

namespace {
// Narrow widgets leave room for the longest label ("Shadow Resolution") inside the window's first-use width.
constexpr float WIDGET_WIDTH = 150;
const PanelRect SHADOW_RECT{"Shadow Modeling", {690, 10}, {300, 452}};

const char* const LIGHTING_TYPE_ITEMS[] = {"Border", "Open"};
const char* const DEPTH_COMPONENT_ITEMS[] = {"32bit", "24bit", "16bit"};
const char* const SHADOW_RESOLUTION_ITEMS[SHADOW_RESOLUTION_COUNT] = {"64",   "128",  "256",  "512",
                                                                       "1024", "2048", "4096", "8192"};

const char* const SHADOW_HELP =
    "Shadow mapping: a first pass renders the depth of the scene as the light sees it into a texture (the "
    "depth map); the second pass draws the image and darkens every point that lies farther from the light "
    "than the depth stored for it.\n\n"
    "Try first: the light starts at the origin looking along -z, so no shape casts a visible shadow yet. "
    "Press "
    "\"Light above the shapes\": the light goes high beside the shapes, aimed down at them, and the camera "
    "looks at them and their shadows. Then tick \"Light Mode\" to look through the light and steer it: "
    "W/S/A/D move it, Q/E raise and lower it, and with mouse look on (Space) the mouse turns it; untick it "
    "to "
    "see what its shadows do.\n\n"
    "Light Map shows the depth map, Show Frustum the light's view volume. Near/Far Plane and Field of View "
    "shape that volume; Offset Factor/Units push the stored depth away to remove shadow acne, and Bias in the shader adds "
    "a bias of the shader's own. Lighting Type "
    "decides what lies outside the map (Border: shadow, Open: light); Depth Component and Shadow Resolution "
    "set the map's precision and size. Backlight lights faces turned away from the light. Reset restores "
    "all.";

const char* const SHADER_BIAS_HELP =
    "Shadow acne: the depth map holds one depth per texel, taken at the texel's centre. Between centres a lit "
    "surface lies a little farther from the light than the depth stored for it, so it finds itself in front "
    "of itself and shadows itself in stripes and moire patterns, worst where the light grazes it.\n\n"
    "Two biases push the compared depth away from the surface to cure it: Offset Factor/Units push the depth "
    "written into the map away from the light (the polygon offset of the shadow pass, scaled by the "
    "surface's slope and by the depth format's smallest step); this box adds a slope-scaled bias of the "
    "shader's own to every lookup, as large as the surface's depth can change within the filter's reach. "
    "Too large a bias lifts shadows off their casters (peter-panning). Untick it and set both offsets to 0 "
    "to see the acne, then raise the offsets until it goes.";
}  // namespace

// Poses and values picked from screenshots at the window's size with the panels where they start. Every view
// starts from "Light above the shapes", where each shape casts a shadow in view.
TryList& ShadowTryList() {
    static TryList list{{
        {"Light above the shapes",
         "The light looks down: each shape shadows the floor.",
         {"Light Far Plane", "10"},
         {{"Light above the shapes", "press"}},
         "Vorlo_Fragment_Shadow.frag"},
        {"What the light sees",
         "The depth map the light renders: near is dark, far light.",
         {"Light Map", "off"},
         {{"Light above the shapes", "press"}, {"Light Map", "on"}},
         "Vorlo_Fragment_Map.frag"},
        {"Through the light's eyes",
         "Light Mode: the picture the depth map is made from.",
         {"Light Mode", "off"},
         {{"Light above the shapes", "press"}, {"Light Mode", "on"}},
         nullptr},
        {"The light's frustum",
         "White lines: the volume the light sees, near to far plane.",
         {"Show Frustum", "off"},
         {{"Light above the shapes", "press"}, {"Light Far Plane", "250"}, {"Show Frustum", "on"}},
         nullptr,
         ViewPose{{-20, 200, -350}, 80, -29}},
        {"Coarse shadow map",
         "A 64 x 64 depth map: shadows turn to coarse smears.",
         {"Shadow Resolution", "4096"},
         {{"Light above the shapes", "press"}, {"Shadow Resolution", "64"}},
         "Vorlo_Fragment_Shadow.frag",
         ViewPose{{60, 45, -30}, 135, -40}},  // close to the cube's and the cylinder's shadows
        {"Backlight",
         "A second light from behind brightens the shaded sides.",
         {"Backlight", "off"},
         {{"Light above the shapes", "press"}, {"Backlight", "on"}},
         "Vorlo_Fragment_Shadow.frag",
         ViewPose{{120, 45, -20}, 180, -18}},
        {"Open border",
         "Open: outside the light's view all is lit, unshadowed.",
         {"Lighting Type", "Border"},
         {{"Light above the shapes", "press"}, {"Field of View", "0.6"}, {"Lighting Type", "Open"}},
         "Vorlo_Fragment_Shadow.frag"},
        // The light three times as far, aimed the same way: a 16-bit map's depth steps grow with the square
        // of the distance until they are as deep as the gap between a small shape and the floor.
        {"16-bit depth",
         "A 16-bit map, the light far off: small shapes lose shadow.",
         {"Depth Component", "32bit"},
         {{"Light above the shapes", "press"},
          {"Light Near Plane", "1"},
          {"Field of View", "0.4"},
          {"Depth Component", "16bit"}},
          nullptr,
         ViewPose{{-30, 20, -90}, 106, -33},  // close to the torus and its shadow
         ViewPose{{-330, 255, -60}, 5.2f, -39.2f}},
        {"Shadow acne and depth bias",
         "No depth bias: the lit floor shadows itself in stripes.",
         {"Offset Factor", "2"},
         {{"Light above the shapes", "press"},
          {"Bias in the shader", "off"},
          {"Offset Factor", "0"},
          {"Offset Units", "0"},
          {"Shadow Resolution", "256"}},
         "Vorlo_Fragment_Shadow.frag",
         ViewPose{{-30, 20, -90}, 106, -33}},
    }};
    return list;
}

TryList* ShadowScene::Views() { return &ShadowTryList(); }

std::vector<PanelRect> ShadowScene::PanelRects() const { return {SHADOW_RECT}; }

void ShadowScene::DrawPanels() {
    BeginPanel(SHADOW_RECT);
    ImGui::PushItemWidth(WIDGET_WIDTH);
    DrawTryList(ShadowTryList());
    PanelCheckbox("Light Mode", &lightMode);
    PanelCheckbox("Light Map", &showLightMap);
    PanelCheckbox("Show Frustum", &showFrustum);
    ClampedSliderFloat("Light Near Plane", &light.near, 1, 100);
    ClampedSliderFloat("Light Far Plane", &light.far, 10, 500);
    ClampedSliderFloat("Field of View", &light.fov, SIXTEENTH_PI, THREE_QUARTER_PI);
    ClampedSliderFloat("Offset Factor", &offsetFactor, 0, 10);
    ClampedSliderFloat("Offset Units", &offsetUnits, 0, 10);
    PanelCheckbox("Bias in the shader", &shaderBias);
    HelpMarker(SHADER_BIAS_HELP);
    // Every pick re-creates the map, the item already chosen included.
    if (ItemCombo("Lighting Type", &lightingType, LIGHTING_TYPE_ITEMS)) RecreateShadowMap();
    PanelCheckbox("Backlight", &backlight);
    if (ItemCombo("Depth Component", &depthComponent, DEPTH_COMPONENT_ITEMS)) RecreateShadowMap();
    if (ItemCombo("Shadow Resolution", &shadowResolution, SHADOW_RESOLUTION_ITEMS)) RecreateShadowMap();
    if (PanelButton("Light above the shapes")) PlaceLightAboveShapes();
    if (PanelButton("Reset", ImVec2(100, 50))) {
        ResetSettings();
        RecreateShadowMap();
    }
    HelpMarker(SHADOW_HELP);
    ImGui::PopItemWidth();
    ImGui::End();
}

// Picked from screenshots: a light about 40 degrees up, beside the ring of shapes, aimed at its middle,
// throws a shadow of every shape onto the lit floor and the cylinder's onto the wall; its field of view takes
// the shapes in and leaves the floor's corners outside, in their own tone. The camera looks from the open
// side of the floor toward the wall, so the shapes and their soft-edged shadows fill the view.
namespace {
constexpr Vec3 LIGHT_ABOVE_SHAPES{-110, 85, -20};
constexpr float LIGHT_ABOVE_SHAPES_YAW = 5.2f;  // degrees
constexpr float LIGHT_ABOVE_SHAPES_PITCH = -39.2f;
constexpr float LIGHT_ABOVE_SHAPES_FOV = 1.2f;  // radians
constexpr Vec3 CAMERA_ON_SHAPES{0, 55, -140};
constexpr float CAMERA_ON_SHAPES_YAW = 90;  // looking along +z, toward the wall
constexpr float CAMERA_ON_SHAPES_PITCH = -25;
}  // namespace

void ShadowScene::PlaceLightAboveShapes() {
    ApplyLightPreset(SHADOW_LIGHT);  // planes, up and marker as after "Reset"; the light's kind stays
    light.position = LIGHT_ABOVE_SHAPES;
    light.yaw = LIGHT_ABOVE_SHAPES_YAW;
    light.pitch = LIGHT_ABOVE_SHAPES_PITCH;
    light.front = DirectionFromAngles(light.yaw, light.pitch);
    light.fov = LIGHT_ABOVE_SHAPES_FOV;

    ResetCamera();
    camera.position = CAMERA_ON_SHAPES;
    camera.yaw = CAMERA_ON_SHAPES_YAW;
    camera.pitch = CAMERA_ON_SHAPES_PITCH;
    camera.front = DirectionFromAngles(camera.yaw, camera.pitch);
    lightMode = false;
}

void ShadowScene::ResetSettings() {
    ResetCamera();  // the speed stays as it is

    ApplyLightPreset(SHADOW_LIGHT);  // the light's kind stays as it is

    showLightMap = false;
    showFrustum = false;
    offsetFactor = offsetUnits = START_OFFSET;
    shaderBias = START_SHADER_BIAS;
    lightingType = START_MAP.lightingType;
    depthComponent = START_MAP.depthComponent;
    shadowResolution = START_MAP.shadowResolution;
    lightMode = false;
    backlight = false;
}
