// The three settings that shape the shadow map: size, depth storage format and border depth.
#pragma once

#include <GL/glew.h>

#include <cstdint>

// What the shadow map returns outside its area.
enum class LightingType : int32_t { Border = 0, Open = 1 };

constexpr int32_t DEPTH_32_BIT = 0;
constexpr int32_t DEFAULT_SHADOW_RESOLUTION = 6;  // 4096 x 4096
constexpr int32_t SHADOW_RESOLUTION_COUNT = 8;    // 64 to 8192

struct ShadowMapSettings {
    LightingType lightingType;
    int32_t depthComponent;
    int32_t shadowResolution;
};

// Texels per side: 64 * 2^resolution, computed in double and truncated.
int32_t ShadowMapSize(int32_t shadowResolution);
// GL_DEPTH_COMPONENT32, 24 or 16 for 0, 1, 2; anything else falls back to the 32-bit format.
GLenum ShadowMapFormat(int32_t depthComponent);
// Depth read outside the map: 0 with Border (shadowed), 1 with Open (lit).
float ShadowMapBorderDepth(LightingType lightingType);
