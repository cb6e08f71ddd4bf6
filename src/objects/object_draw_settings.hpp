// What DrawObject reads of the scenes that draw objects: each scene writes its part before it draws, so the
// object pass sits below the scenes and includes none of them.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "render/math.hpp"

// The Model scene's effect controls, sent to every object program that declares them.
struct ModelDrawSettings {
    Vec3 fogColor{0, 0, 0};
    float fogMin = 0;
    float fogMax = 0;
    float shrinkSize = 0;
    int32_t levelInner = 0;
    int32_t levelOuter = 0;
    bool sphereMode = false;
    float explodeAmount = 0;
    const std::vector<float>* grassImage = nullptr;  // the "Grass" program's noise image
};

// The Shadow scene's depth map (sampled by the "Shadow" program), its backlight switch, and whether the
// objects are drawn through the light's own matrix (the shadow pass, or the visible pass in "Light Mode").
struct ShadowDrawSettings {
    GLuint depthTexture = 0;
    bool backlight = false;
    bool fromLight = false;
};

// The final scene's day: its depth map, whether this is its depth pass, the sky-coloured fog of objects that
// follow the day cycle, whether the terrain pass draws the water, whether the ground is tinted by its detail
// level, and the animated grass image.
struct DayDrawSettings {
    GLuint depthTexture = 0;
    bool depthPass = false;
    Vec3 fogColor{0, 0, 0};
    float fogMin = 0;
    float fogMax = 0;
    bool sea = false;
    bool showDetailLevels = false;
    const std::vector<float>* grassImage = nullptr;  // the "GrassFin" program's noise image
};

struct ObjectDrawSettings {
    ModelDrawSettings model;
    ShadowDrawSettings shadow;
    DayDrawSettings day;
};

extern ObjectDrawSettings objectDrawSettings;
