// The "Final" scene: terrain with grass and water, a day-night sky and a roller coaster.
// Only the state other scenes and the object render pass read exists so far; the scene itself draws nothing yet.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "app/scene.hpp"
#include "app/window_globals.hpp"
#include "geometry/mesh_library.hpp"

class FinalScene : public Scene {
public:
    void Update() override;
    void Draw() override;
    void CreateResources();

    bool stopTime = false;
    bool depthPass = false;
    bool rollercoaster = false;
    int32_t depthMapWidth = 0;
    int32_t depthMapHeight = 0;
    GLuint depthFramebuffer = 0;
    int32_t viewportWidth = WINDOW_WIDTH;
    int32_t viewportHeight = WINDOW_HEIGHT;
    std::vector<float> terrainNoise = std::vector<float>(IMAGE_PIXELS, 0.0f);
    std::vector<float> animatedNoise = std::vector<float>(IMAGE_PIXELS, 0.0f);
    GLuint depthTexture = 0;
    float time = 0;
    int32_t timeSpeed = 1;
    bool sea = false;
    bool fog = false;
    bool toon = false;
    float fogMin = 10;
    float fogMax = 300;
};

extern FinalScene finalScene;
