// The shadow scene's objects, per-frame update, its two render passes and the depth-map overlay.
//
// Contents: the eight objects -- Update -- Draw (shadow pass, visible pass, overlays) -- DrawLightMap
#include "shadows/shadow_scene.hpp"

#include "app/camera.hpp"
#include "geometry/mesh.hpp"
#include "geometry/shapes.hpp"
#include "mesh_scene/draw_object.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"

ShadowScene shadowScene;

// ---- the eight objects -------------------------------------------------------

namespace {
constexpr int LIGHT_MARKER_OBJECT = 7;  // in the shared object table

struct ObjectRow {
    int32_t meshIndex;
    Vec4 color;
    Vec3 position;
    Vec3 scale;
    Vec3 angles;
};

// Objects 1 to 7: a floor, a wall behind the start position, and five shapes standing on the floor.
const ObjectRow OBJECT_ROWS[SHADOW_OBJECT_COUNT - 1] = {
    {0, {1, 1, 1, 1}, {0, -0.5f, 0}, {20, 20, 20}, {-HALF_PI, 0, 0}},   // floor
    {0, {1, 1, 1, 1}, {0, 4.5f, 10}, {20, 10, 20}, {PI, 0, 0}},         // wall
    {1, {1, 1, 1, 1}, {4, 0, 2}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},        // cube
    {2, {0.5f, 1, 1, 1}, {-4, 0, 2}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},    // sphere
    {6, {1, 0.5f, 1, 1}, {4, 0, -6}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},    // icosahedron
    {5, {1, 1, 0.5f, 1}, {-4, 0, -6}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},   // torus
    {3, {1, 1, 1, 1}, {0, 2, 4}, {2, 5, 2}, {0, 0, 0}},                 // cylinder
};

RenderObject MakeObject(const ObjectRow& row) {
    RenderObject object;
    object.meshIndex = row.meshIndex;
    object.color = row.color;
    object.position = row.position;
    object.scale = row.scale;
    object.angles = row.angles;
    return object;
}
}  // namespace

void ShadowScene::BuildObjects() {
    // The marker is copied as it is now; later edits in the Model scene do not reach this scene.
    RenderObject marker = objects[LIGHT_MARKER_OBJECT];
    marker.scale = {1, 1, 1};
    objectStorage.push_back(std::make_unique<RenderObject>(marker));
    for (const ObjectRow& row : OBJECT_ROWS) objectStorage.push_back(std::make_unique<RenderObject>(MakeObject(row)));

    for (size_t i = objectStorage.size() - SHADOW_OBJECT_COUNT; i < objectStorage.size(); ++i)
        sceneObjects.push_back(objectStorage[i].get());
    for (RenderObject* object : sceneObjects) object->programIndex = Shadow;
}

// ---- Update ------------------------------------------------------------------

void ShadowScene::Update() {
    camera.Update();
    light.Update();
    light.UpdateMarker();
    for (RenderObject* object : sceneObjects) object->UpdateTransform();
}

// ---- Draw --------------------------------------------------------------------

void ShadowScene::Draw() {
    DrawShadowPass();
    DrawVisiblePass();
    if (showLightMap) DrawLightMap();
    if (showFrustum) light.DrawFrustum();
    DrawPanel();
}

void ShadowScene::DrawShadowPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, mapWidth, mapHeight);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(offsetFactor, offsetUnits);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    for (RenderObject* object : sceneObjects)
        if (!object->isLight) DrawObject(*object, &light.mvp);  // the marker casts no shadow
    glFlush();
}

void ShadowScene::DrawVisiblePass() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewWidth, viewHeight);
    // No later pass or scene may inherit the shadow pass's front-face culling or depth offset.
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    const Mat4* viewProjection = lightMode ? &light.mvp : &camera.mvp;
    for (RenderObject* object : sceneObjects) DrawObject(*object, object->isLight ? &light.markerMvp : viewProjection);
}

// ---- DrawLightMap ------------------------------------------------------------

void ShadowScene::DrawLightMap() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    const GLuint program = shaderPrograms.GetHandle(Map);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "depthmap"), 0);

    // The Map program's vertex stage places the quad itself; no matrix is sent.
    Mesh quad = MakePlane(1, 1);
    quad.Upload();
    glBindVertexArray(quad.vao);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);

    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &quad.vao);
    glDeleteBuffers(1, &quad.vbo);
    glDeleteBuffers(1, &quad.ebo);
}
