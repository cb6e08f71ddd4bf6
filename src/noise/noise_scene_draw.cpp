// The noise scene's drawing: the "Value Noise" window, the animation clock and the grid with the image.
#include <GL/glew.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>

#include "app/camera.hpp"
#include "app/gui_layout.hpp"
#include "app/scene_switch.hpp"
#include "geometry/mesh_library.hpp"
#include "mesh_scene/render_object.hpp"
#include "noise/noise_scene.hpp"
#include "render/gl_targets.hpp"
#include "render/shader_program_table.hpp"

namespace {
// Draws one frame of the noise scene: the camera is updated, the window edits the settings in
// place, the clock moves the sample offset, and the image held in memory is put on the grid. The
// drawing step does not compute noise, so a changed setting shows only once the image has been
// computed again. Texture, vertex array and buffers last for a single draw and are deleted at its
// end.
const char* const NOISE_TYPE_LABELS[] = {"White", "Value", "Fractal", "Turbulence", "Marble", "Wood", "Gradient"};
// The combo stores the item index in smoothMethod, so the order here must match the values of
// SmoothMethod: index 3 is Quintic in both.
const char* const SMOOTH_METHOD_LABELS[] = {"Linear", "Cosine", "SmoothStep", "Quintic"};
const ImVec2 BUTTON_SIZE(80, 40);
// Typed values are held to the slider's range: a zero frequency or no layer would give a blank image.
constexpr ImGuiSliderFlags CLAMPED = ImGuiSliderFlags_AlwaysClamp;
constexpr const char* MISSING_UNIFORM_MESSAGE = "Uniform variable doesn't exist!!!\n";

// The scene's program must take both matrices; without them the grid cannot be placed.
[[noreturn]] void FailMissingUniform() {
    std::fputs(MISSING_UNIFORM_MESSAGE, stdout);
    std::fflush(stdout);
    std::exit(1);
}

// The program must already be in use, because glUniformMatrix4fv writes to the current one. A
// location of -1 also results when the GLSL linker drops a declared but unused uniform, so that
// ends the process too.
void SetRequiredMatrix(GLuint program, const char* name, const Mat4& matrix) {
    const GLint location = glGetUniformLocation(program, name);
    if (location < 0) FailMissingUniform();
    // GL_FALSE means no transposing: GL reads the sixteen floats column by column.
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix.Data());
}

}  // namespace

void NoiseScene::Draw() {
    camera.Update();
    DrawPanel();
    // Runs after the window, so pressing "Anim" already takes effect in the same frame.
    AdvanceAnimation();
    RenderImage();
}

void NoiseScene::DrawPanel() {
    BeginPanel("Value Noise");
    ImGui::Combo("Noise Type", &noiseType, NOISE_TYPE_LABELS, IM_ARRAYSIZE(NOISE_TYPE_LABELS));
    ImGui::Combo("Smooth Method", &smoothMethod, SMOOTH_METHOD_LABELS, IM_ARRAYSIZE(SMOOTH_METHOD_LABELS));
    ImGui::SliderFloat("Frequency", &frequency, 0.001f, 0.2f, "%.3f", CLAMPED);
    ImGui::SliderFloat("FrequencyMult", &frequencyMult, 0.0f, 10.0f, "%.3f", CLAMPED);
    ImGui::SliderFloat("AmplitudeMult", &amplitudeMult, 0.0f, 1.0f, "%.3f", CLAMPED);
    ImGui::SliderInt("NumLayers", &numLayers, 1, 8, "%d", CLAMPED);
    ImGui::SliderFloat("Magnify", &magnify, 0.5f, 3.0f, "%.3f", CLAMPED);
    ImGui::Checkbox("Terrace Mode", &terraceMode);
    // While the slider is hidden, terrace keeps its last value and returns with it.
    if (terraceMode) ImGui::SliderInt("Terrace", &terrace, 1, 10, "%d", CLAMPED);
    if (ImGui::Button("Mapping", BUTTON_SIZE)) ToggleMapping();
    ImGui::SameLine();
    if (ImGui::Button("Reset", BUTTON_SIZE)) ResetSettings();
    ImGui::SameLine();
    if (ImGui::Button("Anim", BUTTON_SIZE)) anim = !anim;
    ImGui::End();
}

void NoiseScene::AdvanceAnimation() {
    // DeltaTime is in seconds, so the speed does not depend on the frame rate: 60 frames of 1/60 s
    // add 1.0. Stopping keeps the offset, and the next start goes on from there.
    if (anim) offset += ImGui::GetIO().DeltaTime;
}

// Noise type, smooth method, terrace settings, mapping, animation and offset are left as they are.
void NoiseScene::ResetSettings() {
    frequency = 0.02f;
    frequencyMult = 1.8f;
    amplitudeMult = 0.35f;
    numLayers = 5;
    magnify = 1.0f;
    ResetCamera();
    objects[NOISE_OBJECT].angles = {0, 0, 0};
}

void NoiseScene::ToggleMapping() {
    ResetCamera();
    mapping = !mapping;
}

void NoiseScene::RenderImage() {
    const GLuint texture = CreateFloatImageTexture(image.get(), NOISE_IMAGE_SIZE);
    RenderObject& object = objects[NOISE_OBJECT];
    const GLuint program = shaderPrograms.GetHandle(object.programIndex);
    glUseProgram(program);
    // Unlike the two matrices this sampler is optional: GL ignores a write to location -1.
    glUniform1i(glGetUniformLocation(program, "noise"), 0);
    SetRequiredMatrix(program, "mvpMat", mvp);
    SetRequiredMatrix(program, "rotMat", object.model);

    Mesh& mesh = meshes[object.meshIndex];
    // The vertex array and buffers are deleted at the end of this method, so each draw needs a new
    // upload before mesh.vao is bound.
    mesh.Upload();
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);

    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteTextures(1, &texture);
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ebo);
}
