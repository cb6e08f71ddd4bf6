// The final scene's depth render target and the shared objects it prepares; its passes are not built yet.
#include "final_scene/final_scene.hpp"

#include <algorithm>
#include <stdexcept>

#include "mesh_scene/render_object.hpp"
#include "render/gl_targets.hpp"

FinalScene finalScene;

namespace {
// A 32768-texel side would need 4 GiB and exceed every driver's limit, so the side stops at 4096
// (and at the driver's maximum texture size, if lower).
int32_t DepthMapSide() {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return std::min<int32_t>(4096, maxSize);
}
}  // namespace

void FinalScene::CreateResources() {
    depthMapWidth = depthMapHeight = DepthMapSide();
    glDeleteTextures(1, &depthTexture);
    glDeleteFramebuffers(1, &depthFramebuffer);
    depthTexture = depthFramebuffer = 0;

    depthTexture = CreateDepthTexture(depthMapWidth, GL_DEPTH_COMPONENT32, {GL_CLAMP_TO_EDGE, 0.0f, true});

    depthFramebuffer = CreateDepthOnlyFramebuffer(depthTexture);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("framebuffer not complete");

    // The terrain grid is built in the XY plane: lay it down with a quarter turn about X.
    objects[TERRAIN_OBJECT].angles.x = HALF_PI;
    objects[SUN_OBJECT].scale = objects[MOON_OBJECT].scale = {7, 7, 7};
    objects[TERRAIN_OBJECT].primitive = GL_PATCHES;
    objects[TERRAIN_OBJECT].dayCycle = objects[SUN_OBJECT].dayCycle = objects[MOON_OBJECT].dayCycle = true;
}

void FinalScene::Update() {}

