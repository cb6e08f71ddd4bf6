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

    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT32, depthMapWidth, depthMapHeight);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depthTexture);

    depthFramebuffer = CreateDepthOnlyFramebuffer(depthTexture);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("framebuffer not complete");

    // The terrain grid is built in the XY plane: lay it down with a quarter turn about X.
    objects[9].angles.x = HALF_PI;
    objects[10].scale = objects[11].scale = {7, 7, 7};
    objects[9].primitive = GL_PATCHES;
    objects[9].dayCycle = objects[10].dayCycle = objects[11].dayCycle = true;
}

void FinalScene::Update() {}

void FinalScene::Draw() {}
