// The "Shadow" scene: a fixed arrangement of shapes lit by the light and shadowed by a two-pass shadow map.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/input.hpp"
#include "core/scene.hpp"
#include "core/try_views.hpp"
#include "objects/render_object.hpp"
#include "render/light.hpp"
#include "scenes/shadow/shadow_map.hpp"

constexpr int SHADOW_OBJECT_COUNT = 8;

// The scene's start: the map settings and the depth bias it starts with, that "Reset" returns to.
constexpr ShadowMapSettings START_MAP{LightingType::Border, DEPTH_32_BIT, DEFAULT_SHADOW_RESOLUTION};
constexpr float START_OFFSET = 1.0f;  // "Offset Factor" and "Offset Units"
constexpr bool START_SHADER_BIAS = true;  // "Bias in the shader": the Shadow program's own slope-scaled bias
// Where the Shadow scene starts the light.
constexpr LightPreset SHADOW_LIGHT{{0, 0, 0}, {0, 0, -1}, 2, 500};

class ShadowScene : public Scene {
public:
    // Light and camera matrices, then every object's transform; draws nothing.
    void Update() override;
    // Shadow pass, visible pass, the two overlays, then the "Shadow Modeling" window.
    void Draw() override;
    const char* ProgramPurpose(ProgramId program) const override;

    // The "Shadow" button: the shape camera's speed, the light at its Shadow place and directional; "Light Mode"
    // stays as it is.
    void Start() override;
    void CreateGpuResources() override { CreateShadowMap(); }
    void ReleaseGpuResources() override;  // the depth texture and its framebuffer
    void ShareObjectDrawSettings() const override { ShareDrawSettings(); }
    // "Light Mode": the keys and the mouse steer the light, until a scene that resets the light takes them back.
    bool SteersLight() const override { return lightMode; }
    void ReturnKeysToCamera() override { lightMode = false; }
    bool TakesKeysBack() const override { return false; }
    DepthMapSize DepthMap() const override { return {mapWidth, mapHeight}; }
    std::vector<PanelRect> PanelRects() const override;
    TryList* Views() override;

    // Re-creates the depth texture and its framebuffer from the three map settings; throws
    // "framebuffer not complete" when the driver refuses them (with the default framebuffer bound again).
    void CreateShadowMap();
    // The panel's re-creation: a refused setting is reported and the last settings that worked come back.
    void RecreateShadowMap();
    // Appends the eight objects (object 0 a copy of the light marker) and gives them the Shadow program.
    void BuildObjects();
    void DrawLightMap();

    // Depth from the light into the shadow map: back faces only, pushed away by the polygon offset.
    // Writes the Shadow program's depth map, the backlight and the shader's bias switch into the record
    // DrawObject reads.
    void ShareDrawSettings() const;
    void DrawShadowPass();
    // The window image through the camera, or through the light in "Light Mode".
    void DrawVisiblePass();
    void DrawPanels();
    // What "Reset" restores before it re-creates the map; camera speed and light kind stay.
    void ResetSettings();
    // Every setting of the scene back to how the program starts it ("Reset" in the "Try" list).
    // The depth map is re-created when its settings changed.
    void RestoreStart() override;
    // "Light above the shapes": the light placed where every shape casts a shadow on the lit floor, the
    // camera where those shadows fill the view, "Light Mode" off. The map settings stay.
    void PlaceLightAboveShapes();

    bool objectsBuilt = false;
    bool showLightMap = false;
    bool showFrustum = false;
    std::vector<RenderObject*> sceneObjects;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    GLuint framebuffer = 0;
    int32_t viewWidth = WINDOW_WIDTH;
    int32_t viewHeight = WINDOW_HEIGHT;
    float offsetFactor = START_OFFSET;
    float offsetUnits = START_OFFSET;
    bool shaderBias = START_SHADER_BIAS;  // off: the fragment stage compares the raw depth
    LightingType lightingType = START_MAP.lightingType;
    int32_t depthComponent = START_MAP.depthComponent;
    int32_t shadowResolution = START_MAP.shadowResolution;
    bool lightMode = false;  // keys and mouse steer the light, and the view is the light's
    bool backlight = false;
    GLuint depthTexture = 0;

    // The map settings of the last creation the driver accepted.
    ShadowMapSettings lastWorkingMap = START_MAP;

private:
    std::vector<std::unique_ptr<RenderObject>> objectStorage;  // owns what sceneObjects points at
};

extern ShadowScene shadowScene;

// The views of the "Try" list at the top of the scene's main window.
TryList& ShadowTryList();
