// The light frustum's outline: its four side faces as white line loops, through the camera or the light.
#include <GL/glew.h>

#include <cstddef>

#include "app/camera.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"
#include "shadows/shadow_scene.hpp"

namespace {
// One side face: two points on the depth plane and the two far-plane points behind them, in loop order.
void DrawSideFace(const Vec4& a, const Vec4& b, const Vec4& c, const Vec4& d, GLuint program, const Mat4& mvp) {
    const float corners[12] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, d.x, d.y, d.z};
    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);

    glUseProgram(program);
    SetUniformIfPresent(program, "mvpMat", mvp);
    glBindVertexArray(vao);
    glDrawArrays(GL_LINE_LOOP, 0, 4);

    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
}
}  // namespace

void Light::DrawFrustum() {
    const Mat4& mvp = shadowScene.lightMode ? this->mvp : camera.mvp;
    const std::vector<Vec4>& p = frustumPoints;
    // Each face uses the pairs i and i + 2; a short list draws the faces it has and reads nothing beyond.
    for (size_t i = 0; i + 3 < p.size(); i += 2) DrawSideFace(p[i + 2], p[i], p[i + 1], p[i + 3], lineProgram, mvp);
}
