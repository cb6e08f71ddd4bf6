// The shadow scene's drawing: the shadow pass into the map, the visible pass, and the depth-map overlay.
//
// Contents: Draw (shadow pass, visible pass, overlays) -- DrawLightMap
#include <GL/glew.h>

#include "core/camera.hpp"
#include "geometry/mesh.hpp"
#include "geometry/shapes.hpp"
#include "objects/draw_object.hpp"
#include "objects/object_draw_settings.hpp"
#include "render/light.hpp"
#include "render/pass_timers.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/shadow/shadow_scene.hpp"

// ---- Draw (shadow pass, visible pass, overlays) -----------------------------

void ShadowScene::Draw() {
    {
        TimedPass pass("Shadow pass");
        DrawShadowPass();
    }
    {
        TimedPass pass("Visible pass");
        DrawVisiblePass();
    }
    if (showLightMap) DrawLightMap();
    if (showFrustum) light.DrawFrustum(lightMode ? light.mvp : camera.mvp);
    DrawPanels();
}

// The Shadow program samples this scene's map on unit 0.
void ShadowScene::ShareDrawSettings() const {
    ProgramTextures& textures = objectDrawSettings.TexturesOf(ProgramId::Shadow);
    textures.samplesDepthMap = true;
    textures.depthMap = depthTexture;
    textures.depthMapUnit = 0;
    objectDrawSettings.shadow.backlight = backlight;
    objectDrawSettings.shadow.shaderBias = shaderBias;
}

void ShadowScene::DrawShadowPass() {
    ShareDrawSettings();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, mapWidth, mapHeight);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(offsetFactor, offsetUnits);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    for (RenderObject* object : sceneObjects)
        if (!object->isLight) DrawObject(*object, &light.mvp, DEPTH_FROM_LIGHT_PASS);  // the marker casts no shadow
    glFlush();
}

void ShadowScene::DrawVisiblePass() {
    ShareDrawSettings();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewWidth, viewHeight);
    // No later pass or scene may inherit the shadow pass's front-face culling or depth offset.
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    // "Light Mode" looks through the light's own matrix.
    const PassContext pass{PassKind::Colour, lightMode};
    const Mat4* viewProjection = lightMode ? &light.mvp : &camera.mvp;
    for (RenderObject* object : sceneObjects)
        DrawObject(*object, object->isLight ? &light.markerMvp : viewProjection, pass);
}

// ---- DrawLightMap ------------------------------------------------------------

void ShadowScene::DrawLightMap() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    const GLuint program = shaderPrograms.GetHandle(ProgramId::Map);
    glUseProgram(program);
    SetUniformIfPresent(program, "depthmap", 0);
    // The map's depths are perspective; the light's planes turn them back into distances.
    SetUniformIfPresent(program, "lightNear", light.near);
    SetUniformIfPresent(program, "lightFar", light.far);

    // The Map program's vertex stage places the quad itself; no matrix is sent.
    Mesh quad = MakePlane(1, 1);
    quad.UploadAndDraw(GL_TRIANGLES);

    glUseProgram(0);
    glBindVertexArray(0);
    quad.Release();
}
