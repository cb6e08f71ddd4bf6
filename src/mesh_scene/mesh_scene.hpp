// The "Model" scene: one procedural shape with a light marker, its effects and a grid of copies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/scene.hpp"
#include "mesh_scene/render_object.hpp"

// Item index of the "Shader Type" combo.
enum ShaderType : int32_t { None = 0, ShrinkEffect = 1, BezierEffect = 2, ExplodeEffect = 3, Tessellation = 4,
                            GrassEffect = 5 };

constexpr int GRASS_IMAGE_SIZE = 512;

class MeshScene : public Scene {
public:
    void Update() override;
    void Draw() override;

    int32_t selected = 1;  // starts on the cube
    bool wireframe = false;
    bool backCull = true;  // "Enable Backcull": while checked, face culling is off
    int32_t gridSize = 5;
    bool gridMode = false;
    bool gridDirty = true;
    bool skipGridDraw = true;
    int32_t stacks = 1;
    int32_t slices = 1;
    float startAngle = 0;
    float endAngle = TWO_PI;
    float meshColor[3] = {1, 1, 1};
    float windTime = 0;
    bool windEffect = false;
    int32_t shaderType = None;
    std::vector<std::unique_ptr<RenderObject>> gridObjects;
    float fogMin = 5;
    float fogMax = 20;
    float fogColor[3] = {0, 0, 0};
    float shrinkSize = 0.95f;
    int32_t levelInner = 1;
    int32_t levelOuter = 1;
    float explodeAmount = 0;
    bool sphereMode = false;
    float* grassNoise = new float[GRASS_IMAGE_SIZE * GRASS_IMAGE_SIZE]();  // lives for the whole process
};

extern MeshScene meshScene;
