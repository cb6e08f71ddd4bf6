// The shadow map's depth texture and depth-only framebuffer, and the recovery from a refused re-creation.
#include "shadows/shadow_map.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "render/gl_targets.hpp"
#include "shadows/shadow_scene.hpp"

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

void ShadowScene::CreateShadowMap() {
    const int32_t size = ShadowMapSize(shadowResolution);
    mapWidth = size;
    mapHeight = size;

    glDeleteTextures(1, &depthTexture);
    depthTexture = 0;
    glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;

    // The border depth applies outside [0, 1]; no compare mode, so shaders read the stored depth itself
    // through a plain sampler.
    depthTexture = CreateDepthTexture(size, ShadowMapFormat(depthComponent),
                                      {GL_CLAMP_TO_BORDER, ShadowMapBorderDepth(lightingType), false});

    framebuffer = CreateDepthOnlyFramebuffer(depthTexture);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Whoever handles the error keeps drawing to the window, not into a broken target.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        throw std::runtime_error("framebuffer not complete");
    }

    if (!objectsBuilt) {
        BuildObjects();
        objectsBuilt = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    lastWorkingMap = {lightingType, depthComponent, shadowResolution};
}

void ShadowScene::RecreateShadowMap() {
    try {
        CreateShadowMap();
    } catch (const std::runtime_error& error) {
        // A panel choice must not end the program: say why, and go back to what the driver accepted.
        std::printf("%s\n", error.what());
        std::fflush(stdout);
        lightingType = lastWorkingMap.lightingType;
        depthComponent = lastWorkingMap.depthComponent;
        shadowResolution = lastWorkingMap.shadowResolution;
        CreateShadowMap();
    }
}
