// DrawObject: the uniform interface between the system and the object programs lives here.
#include "objects/draw_object.hpp"

#include <cmath>
#include <vector>

#include "geometry/mesh_library.hpp"
#include "objects/object_draw_settings.hpp"
#include "render/gl_targets.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"

// Draws one object per call or, while a recording list is set, only notes its address. A draw
// makes the grass texture if the program needs one, puts the program in use, binds its depth
// texture, sends the uniforms and draws the mesh, then releases what it used. Whatever the object
// does not hold itself comes from the global settings and light, so callers must fill those in
// before the call.
ObjectDrawSettings objectDrawSettings;

namespace {
// Null means that objects are really drawn. The list belongs to the caller and must outlive the
// recording.
std::vector<RenderObject*>* recorder = nullptr;

bool UsesGrassTexture(ProgramId program) { return program == ProgramId::Grass || program == ProgramId::GrassFin; }

// Needs the program in use already, since glUniform1i writes to the current one. Programs other
// than these two get no depth texture.
void BindDepthTextures(ProgramId programIndex, GLuint program) {
    if (programIndex == ProgramId::Shadow) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, objectDrawSettings.shadow.depthTexture);
        glUniform1i(glGetUniformLocation(program, "depthMap"), 0);
    } else if (programIndex == ProgramId::GrassFin) {
        // This program also takes the grass image, and its depth map goes on unit 1 instead of 0.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, objectDrawSettings.day.depthTexture);
        glUniform1i(glGetUniformLocation(program, "depthMap"), 1);
    }
}

// Directional lights shine along front; point lights sit at position and shine toward the origin.
Vec3 LightVector() { return Normalize(light.directional ? -light.front : light.position); }

// One list of uniforms serves every object program. viewProjection is dereferenced unchecked and
// must not be null.
void SetObjectUniforms(GLuint program, RenderObject& object, const Mat4* viewProjection) {
    const ModelDrawSettings& model = objectDrawSettings.model;
    const DayDrawSettings& day = objectDrawSettings.day;
    SetUniformIfPresent(program, "color", object.color);
    SetUniformIfPresent(program, "light", LightVector());
    SetUniformIfPresent(program, "mvpMat", *viewProjection);
    SetUniformIfPresent(program, "rotMat", object.model);
    // Overwrites the matrix stored in the object, so this has to come before "nrmMat" is sent.
    if (object.isLight) object.normalMatrix = light.markerNormal;
    SetUniformIfPresent(program, "nrmMat", object.normalMatrix);
    SetUniformIfPresent(program, "islight", static_cast<int>(object.isLight));
    SetUniformIfPresent(program, "toon", static_cast<int>(object.toon));
    SetUniformIfPresent(program, "fog", static_cast<int>(object.fog));
    // dayCycle switches fog colour and both distances together, so an object never mixes the two
    // sources.
    SetUniformIfPresent(program, "fogColor", object.dayCycle ? day.fogColor : model.fogColor);
    SetUniformIfPresent(program, "Mindist", object.dayCycle ? day.fogMin : model.fogMin);
    SetUniformIfPresent(program, "Maxdist", object.dayCycle ? day.fogMax : model.fogMax);
    SetUniformIfPresent(program, "uShrink", model.shrinkSize);
    // The levels are stored as integers but sent as floats, 3 as 3.0; GL refuses an integer write
    // to a float uniform.
    SetUniformIfPresent(program, "TessLevelInner", static_cast<float>(model.levelInner));
    SetUniformIfPresent(program, "TessLevelOuter", static_cast<float>(model.levelOuter));
    SetUniformIfPresent(program, "sphere", static_cast<int>(model.sphereMode));
    SetUniformIfPresent(program, "mesh", static_cast<int>(object.meshIndex));
    SetUniformIfPresent(program, "explode", model.explodeAmount);
    SetUniformIfPresent(program, "LmodeMat", light.mvp);
    SetUniformIfPresent(program, "depth", 0);
    SetUniformIfPresent(program, "backlight", static_cast<int>(objectDrawSettings.shadow.backlight));
    SetUniformIfPresent(program, "sea", static_cast<int>(day.sea));
    SetUniformIfPresent(program, "depthPass", static_cast<int>(day.depthPass));
    SetUniformIfPresent(program, "showDetailLevels", static_cast<int>(day.showDetailLevels));
    SetUniformIfPresent(program, "fromLight", static_cast<int>(objectDrawSettings.shadow.fromLight));
}
}  // namespace

// Passing null ends the recording and turns drawing back on. The list receives plain pointers, so
// the recorded objects must stay alive and in place while it is used.
void RecordObjectDrawsInto(std::vector<RenderObject*>* list) { recorder = list; }

void DrawObject(RenderObject& object, const Mat4* viewProjection, const MeshDrawer* drawer) {
    // Returns before the first GL call, so recording needs no GL context and does not read
    // viewProjection or drawer.
    if (recorder) {
        recorder->push_back(&object);
        return;
    }
    // GL never hands out 0 as a texture name, so 0 can stand for "no texture made" until the
    // cleanup.
    GLuint grassTexture = 0;
    if (UsesGrassTexture(object.programIndex)) {
        const std::vector<float>* image = object.programIndex == ProgramId::Grass
                                              ? objectDrawSettings.model.grassImage
                                              : objectDrawSettings.day.grassImage;
        // A null image is allowed and the draw goes on without a grass texture. Otherwise the
        // vector must already hold IMAGE_SIZE * IMAGE_SIZE floats, the size FillGrassImage gives
        // it.
        if (image) grassTexture = CreateFloatImageTexture(image->data(), IMAGE_SIZE);
    }

    const GLuint program = shaderPrograms.GetHandle(object.programIndex);
    // Must come before the depth textures and uniforms, which are written to the program in use.
    glUseProgram(program);
    BindDepthTextures(object.programIndex, program);
    SetObjectUniforms(program, object, viewProjection);

    Mesh& mesh = meshes[object.meshIndex];
    // Matters only when primitive is GL_PATCHES: each group of three indices then forms one patch.
    glPatchParameteri(GL_PATCH_VERTICES, 3);
    if (drawer)
        drawer->Draw(static_cast<GLenum>(object.primitive), mesh);
    else
        mesh.UploadAndDraw(static_cast<GLenum>(object.primitive));

    glUseProgram(0);
    glBindVertexArray(0);
    if (grassTexture != 0) glDeleteTextures(1, &grassTexture);
    // Runs for both ways of drawing, so a drawer must not count on the mesh's GL objects after its
    // Draw returns.
    mesh.Release();
}
