// The shadow map's size, depth format and border depth from the panel's three settings.
#include "scenes/shadow/shadow_map.hpp"

#include <cmath>

int32_t ShadowMapSize(int32_t shadowResolution) {
    return static_cast<int32_t>(std::pow(2.0, shadowResolution) * 64.0);
}

GLenum ShadowMapFormat(int32_t depthComponent) {
    switch (depthComponent) {
        case 1: return GL_DEPTH_COMPONENT24;
        case 2: return GL_DEPTH_COMPONENT16;
        default: return GL_DEPTH_COMPONENT32;
    }
}

float ShadowMapBorderDepth(LightingType lightingType) { return lightingType == LightingType::Open ? 1.0f : 0.0f; }
