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

float ShadowMapBorderDepth(int32_t lightingType) { return lightingType == Open ? 1.0f : 0.0f; }

namespace {
// Nearest texels, no mipmaps, and the border depth outside [0, 1]; no compare mode, so shaders read the
// stored depth itself through a plain sampler.
void SetDepthTextureSampling(int32_t lightingType) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const GLfloat border[4] = {ShadowMapBorderDepth(lightingType), 0, 0, 0};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
}
}  // namespace

void ShadowScene::CreateShadowMap() {
    const int32_t size = ShadowMapSize(shadowResolution);
    mapWidth = size;
    mapHeight = size;

    glDeleteTextures(1, &depthTexture);
    depthTexture = 0;
    glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;

    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, ShadowMapFormat(depthComponent), size, size);
    SetDepthTextureSampling(lightingType);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depthTexture);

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
