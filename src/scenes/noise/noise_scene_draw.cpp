// The noise scene's drawing: the "Value Noise" window, the animation clock and the grid with the image, whose
// texture is kept from frame to frame.
#include <GL/glew.h>
#include <imgui.h>

#include "core/camera.hpp"
#include "render/exit_with_message.hpp"
#include "render/gl_targets.hpp"
#include "render/pass_timers.hpp"
#include "render/uniform_set_log.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/noise/flat_square.hpp"
#include "scenes/noise/noise_scene.hpp"

namespace {
// The scene's program must take both matrices; without them the grid cannot be placed.
constexpr const char* VIEW_MATRIX = "mvpMat";
constexpr const char* TURN_MATRIX = "rotMat";

void SetRequiredMatrix(GLuint program, const char* name, const Mat4& matrix) {
    uniformSets.Note(program, name);
    const GLint location = glGetUniformLocation(program, name);
    if (location < 0) ExitWithMessage("Uniform variable doesn't exist!!!\n");
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix.Data());
}
}  // namespace

void NoiseScene::Draw() {
    camera.Update();
    DrawPanels();
    AdvanceAnimation();  // after the panel, for the next Update's image: each frame shows the clock before it
    TimedPass pass("Object draws");
    DrawObjectPass();
}

void NoiseScene::AdvanceAnimation() {
    if (anim) offset += ImGui::GetIO().DeltaTime;
}

void NoiseScene::DrawObjectPass() {
    UploadFloatImageTexture(imageTexture, image.data(), IMAGE_SIZE);
    RenderObject& object = objects[NOISE_OBJECT];
    const GLuint program = shaderPrograms.GetHandle(object.programIndex);
    glUseProgram(program);
    SetUniformIfPresent(program, "noise", 0);
    SetRequiredMatrix(program, VIEW_MATRIX, mvp);
    SetRequiredMatrix(program, TURN_MATRIX, object.model);

    Mesh& grid = meshes[object.meshIndex];
    lastDrawOnSquare = DrawsOnSquare();
    if (lastDrawOnSquare) {
        Mesh square = CornerSquare(grid, IMAGE_SIZE);
        square.UploadAndDraw(GL_TRIANGLES);
        square.Release();
    } else {
        grid.UploadAndDraw(GL_TRIANGLES);
    }

    glUseProgram(0);
    glBindVertexArray(0);
    grid.Release();
}

// The terrain needs every vertex, and a wireframe fill shows the grid's own lines.
bool NoiseScene::DrawsOnSquare() const {
    GLint fill[2] = {GL_FILL, GL_FILL};  // front and back
    glGetIntegerv(GL_POLYGON_MODE, fill);
    return flatOnSquare && !mapping && fill[0] == GL_FILL;
}

void NoiseScene::RequireProgramUniforms() const {
    shaderPrograms.RequireUniforms(objects[NOISE_OBJECT].programIndex, {VIEW_MATRIX, TURN_MATRIX});
}

void NoiseScene::ReleaseGpuResources() {
    if (imageTexture != 0) glDeleteTextures(1, &imageTexture);
    imageTexture = 0;
}
