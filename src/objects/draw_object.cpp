// DrawObject: the uniform interface between the system and the object programs lives here.
#include "objects/draw_object.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "geometry/mesh_library.hpp"
#include "objects/object_draw_settings.hpp"
#include "render/eye_of.hpp"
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

// The image texture is made before the program is fetched, the depth map bound right after it is made current.
GLuint CreateImageTexture(const ProgramTextures& textures) {
    return textures.image ? CreateFloatImageTexture(textures.image->data(), IMAGE_SIZE) : 0;
}

// A depth pass from the light draws into the map: sampling it there would read what is being written (undefined).
void BindDepthMap(const ProgramTextures& textures, GLuint program, const PassContext& pass) {
    if (!textures.samplesDepthMap) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(textures.depthMapUnit));
    glBindTexture(GL_TEXTURE_2D, pass.DepthFromLight() ? 0 : textures.depthMap);
    SetUniformIfPresent(program, "depthMap", textures.depthMapUnit);
}

// Directional lights shine along front; point lights sit at position and shine toward the origin.
Vec3 LightVector() { return Normalize(light.directional ? -light.front : light.position); }

void SetObjectUniforms(GLuint program, RenderObject& object, const Mat4* viewProjection, const PassContext& pass) {
    const ModelDrawSettings& model = objectDrawSettings.model;
    const DayDrawSettings& day = objectDrawSettings.day;
    SetUniformIfPresent(program, "color", object.color);
    SetUniformIfPresent(program, "surface", static_cast<int>(SurfaceOf(object)));
    SetUniformIfPresent(program, "light", LightVector());
    SetUniformIfPresent(program, "mvpMat", *viewProjection);
    // The same for every pixel of the draw: worked out here once.
    SetUniformIfPresent(program, "eye", EyeOf(*viewProjection));
    SetUniformIfPresent(program, "moonPosition", day.moonPosition);
    SetUniformIfPresent(program, "constantsPerPixel", static_cast<int>(day.constantsPerPixel));
    SetUniformIfPresent(program, "rotMat", object.model);
    if (object.isLight) object.normalMatrix = light.markerNormal;
    SetUniformIfPresent(program, "nrmMat", object.normalMatrix);
    SetUniformIfPresent(program, "islight", static_cast<int>(object.isLight));
    SetUniformIfPresent(program, "toon", static_cast<int>(object.toon));
    SetUniformIfPresent(program, "fog", static_cast<int>(object.fog));
    SetUniformIfPresent(program, "fogColor", object.dayCycle ? day.fogColor : model.fogColor);
    SetUniformIfPresent(program, "Mindist", object.dayCycle ? day.fogMin : model.fogMin);
    SetUniformIfPresent(program, "Maxdist", object.dayCycle ? day.fogMax : model.fogMax);
    SetUniformIfPresent(program, "uShrink", model.shrinkSize);
    SetUniformIfPresent(program, "TessLevelInner", static_cast<float>(model.levelInner));
    SetUniformIfPresent(program, "TessLevelOuter", static_cast<float>(model.levelOuter));
    SetUniformIfPresent(program, "sphere", static_cast<int>(model.sphereMode));
    SetUniformIfPresent(program, "mesh", static_cast<int>(object.meshIndex));
    SetUniformIfPresent(program, "explode", model.explodeAmount);
    SetUniformIfPresent(program, "LmodeMat", light.mvp);
    SetUniformIfPresent(program, "depth", 0);
    SetUniformIfPresent(program, "backlight", static_cast<int>(objectDrawSettings.shadow.backlight));
    SetUniformIfPresent(program, "shaderBias", static_cast<int>(objectDrawSettings.shadow.shaderBias));
    SetUniformIfPresent(program, "sea", static_cast<int>(pass.Water()));
    SetUniformIfPresent(program, "depthPass", static_cast<int>(pass.DepthFromLight()));
    SetUniformIfPresent(program, "showDetailLevels", static_cast<int>(day.showDetailLevels));
    SetUniformIfPresent(program, "fromLight", static_cast<int>(pass.fromLight));
    // One object with its own matrices; a drawer of many copies turns this on around its draw.
    SetUniformIfPresent(program, "instanced", 0);
}
}  // namespace

// Passing null ends the recording and turns drawing back on. The list receives plain pointers, so
// the recorded objects must stay alive and in place while it is used.
void RecordObjectDrawsInto(std::vector<RenderObject*>* list) { recorder = list; }

void DrawObject(RenderObject& object, const Mat4* viewProjection, const PassContext& pass, const MeshDrawer* drawer) {
    if (recorder) {
        recorder->push_back(&object);
        return;
    }
    const ProgramTextures& textures = std::as_const(objectDrawSettings).TexturesOf(object.programIndex);
    const GLuint imageTexture = CreateImageTexture(textures);

    const GLuint program = shaderPrograms.GetHandle(object.programIndex);
    glUseProgram(program);
    BindDepthMap(textures, program, pass);
    SetObjectUniforms(program, object, viewProjection, pass);

    Mesh& mesh = meshes[object.meshIndex];
    glPatchParameteri(GL_PATCH_VERTICES, 3);
    if (drawer)
        drawer->Draw(static_cast<GLenum>(object.primitive), mesh);
    else
        mesh.UploadAndDraw(static_cast<GLenum>(object.primitive));

    glUseProgram(0);
    glBindVertexArray(0);
    if (imageTexture != 0) glDeleteTextures(1, &imageTexture);
    mesh.Release();
}
