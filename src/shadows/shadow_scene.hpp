// The "Shadow" scene: a fixed arrangement of shapes lit by the light and shadowed by a two-pass shadow map.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "app/scene.hpp"
#include "mesh_scene/render_object.hpp"

// What the shadow map returns outside its area.
enum LightingType : int32_t { Border = 0, Open = 1 };

class ShadowScene : public Scene {
public:
    void Update() override;
    void Draw() override;

    // Re-creates the depth texture and its framebuffer from the three map settings.
    void CreateShadowMap();
    void BuildObjects();
    void DrawLightMap();

    bool objectsBuilt = false;
    bool showLightMap = false;
    bool showFrustum = false;
    std::vector<RenderObject*> sceneObjects;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    GLuint framebuffer = 0;
    int32_t viewWidth = 1000;
    int32_t viewHeight = 800;
    float offsetFactor = 1.0f;
    float offsetUnits = 1.0f;
    int32_t lightingType = Border;
    int32_t depthComponent = 0;    // "32bit"
    int32_t shadowResolution = 6;  // "4096"
    bool lightMode = false;        // keys and mouse steer the light, and the view is the light's
    bool backlight = false;
    GLuint depthTexture = 0;
};

extern ShadowScene shadowScene;
