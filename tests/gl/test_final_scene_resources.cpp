// The final scene's start-up resources on a real context: the depth target, the shared objects it prepares,
// and the track, cars and pillars.
#include <algorithm>

#include "scenes/final/final_scene.hpp"
#include "support/gl_context.hpp"

// Runs CreateResources once on a live context, then checks what it leaves in GL state, in the
// shared objects array and in the scene's own members. The framebuffer checks read the binding the
// call leaves behind, so nothing may bind another framebuffer before them.
class FinalSceneResources : public GlTest {};

TEST_F(FinalSceneResources, DepthTargetSharedObjectsAndTrack) {
    FinalScene scene;
    scene.CreateResources();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // The side is 4096 unless the driver allows less: a limit of 2048 would give a 2048 by 2048
    // map.
    EXPECT_EQ(scene.depthMapWidth, std::min(4096, maxSize));
    EXPECT_EQ(scene.depthMapHeight, scene.depthMapWidth);
    GLint bound = 0, compareMode = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), scene.depthFramebuffer);  // left bound
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // The parameter query below reads whichever texture is bound to this target.
    glBindTexture(GL_TEXTURE_2D, scene.depthTexture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compareMode);
    EXPECT_EQ(compareMode, GL_COMPARE_REF_TO_TEXTURE);

    EXPECT_EQ(objects[TERRAIN_OBJECT].angles.x, 1.570795f);
    EXPECT_EQ(objects[TERRAIN_OBJECT].primitive, GL_PATCHES);
    EXPECT_EQ(objects[SUN_OBJECT].scale.x, 7.0f);
    EXPECT_EQ(objects[MOON_OBJECT].scale.z, 7.0f);
    EXPECT_TRUE(objects[TERRAIN_OBJECT].dayCycle && objects[SUN_OBJECT].dayCycle && objects[MOON_OBJECT].dayCycle);

    EXPECT_EQ(scene.trackPointCount, 35);
    EXPECT_EQ(scene.cars.size(), 6u);
    EXPECT_EQ(scene.samples.size(), 8729u);
    // Integer division: 8729 / 200 is 43, so 53 pillars are expected.
    EXPECT_EQ(scene.pillars.size(), 8729u / 200 + 10);
    EXPECT_EQ(scene.cars[0].position.z, scene.samples[30].position.z);
    EXPECT_EQ(scene.speed, 0.5);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &scene.depthFramebuffer);
    glDeleteTextures(1, &scene.depthTexture);
}
