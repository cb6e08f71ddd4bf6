// The GPU side of the 2D renderer: the three unit shapes and the one draw call per primitive.
#include <GL/glew.h>

#include <cmath>
#include <cstdio>

#include "curves/renderer_2d.hpp"
#include "render/shader_program_table.hpp"
#include "render/program_draws.hpp"
#include "render/uniform_set_log.hpp"

// Builds one unit shape in GPU memory and files it under the name that Draw looks up from the
// command. The vertices are a flat list of x, y pairs, so four floats make two vertices. An empty
// index list selects the array draw; otherwise the count stored for the shape is the number of
// indices.
void Renderer2D::AddShape(const std::string& name, int primitive, const std::vector<float>& vertices,
                          const std::vector<unsigned short>& indices) {
    constexpr GLsizei VERTEX_BYTES = 2 * sizeof(float);
    const auto vertexCount = static_cast<GLsizei>(vertices.size() / 2);

    GLuint vbo = 0;
    glCreateBuffers(1, &vbo);
    glNamedBufferStorage(vbo, VERTEX_BYTES * vertexCount, vertices.data(), GL_DYNAMIC_STORAGE_BIT);

    GLuint vao = 0;
    glCreateVertexArrays(1, &vao);
    glEnableVertexArrayAttrib(vao, 0);
    glVertexArrayVertexBuffer(vao, 0, vbo, 0, VERTEX_BYTES);
    glVertexArrayAttribFormat(vao, 0, 2, GL_FLOAT, GL_FALSE, 0);
    glVertexArrayAttribBinding(vao, 0, 0);

    // The buffer names are not kept in ShapeInfo. The vertex array holds the only record of them,
    // and ReleaseShapes reads them back from there.
    if (!indices.empty()) {
        GLuint ebo = 0;
        glCreateBuffers(1, &ebo);
        glNamedBufferStorage(ebo, sizeof(unsigned short) * indices.size(), indices.data(), GL_DYNAMIC_STORAGE_BIT);
        glVertexArrayElementBuffer(vao, ebo);
    }
    glBindVertexArray(0);

    ShapeInfo info;
    info.primitive = primitive;
    info.vao = vao;
    // The line's 2 vertices give 1 primitive. The ellipse's 52 indices (centre, 50 rim points,
    // first rim point again) give 50 triangles.
    if (indices.empty()) {
        info.primitiveCount = vertexCount / 2;
        info.count = static_cast<unsigned>(vertexCount);
    } else {
        info.primitiveCount = static_cast<int>(indices.size()) - 2;
        info.count = static_cast<unsigned>(indices.size());
    }
    shapes[name] = info;
}

void Renderer2D::ReleaseShapes() {
    for (const auto& entry : shapes) {
        const GLuint vao = entry.second.vao;
        GLint buffers[2] = {0, 0};  // the vertex buffer at binding 0, the element buffer (0 for the line)
        // Both buffer names must be read before the vertex array is deleted, since the queries
        // need it to exist.
        glGetVertexArrayIndexediv(vao, 0, GL_VERTEX_BINDING_BUFFER, &buffers[0]);
        glGetVertexArrayiv(vao, GL_ELEMENT_ARRAY_BUFFER_BINDING, &buffers[1]);
        glDeleteVertexArrays(1, &vao);
        for (GLint buffer : buffers)
            if (buffer != 0) {
                const GLuint name = static_cast<GLuint>(buffer);
                glDeleteBuffers(1, &name);
            }
    }
    shapes.clear();
}

void Renderer2D::CreateLineShape() { AddShape("line", GL_LINES, {0, 0, 1, 0}, {}); }

void Renderer2D::CreateTriangleShape() { AddShape("triangle", GL_TRIANGLES, {0, 0, 1, 0, 0, 1}, {0, 1, 2}); }

// Vertex 0 is the centre and vertices 1 to 50 lie on a circle of radius 1, which Ellipse scales by
// half the width and height. The angles use the same step as the outline there, so the outline's
// corners meet the fan's rim.
void Renderer2D::CreateEllipseShape() {
    std::vector<float> vertices = {0, 0};
    std::vector<unsigned short> indices = {0};
    const double step = ELLIPSE_STEP;
    for (int i = 0; i < ELLIPSE_RIM_POINTS; ++i) {
        vertices.push_back(static_cast<float>(std::cos(i * step)));
        vertices.push_back(static_cast<float>(std::sin(i * step)));
        indices.push_back(static_cast<unsigned short>(i + 1));
    }
    indices.push_back(1);  // closes the fan onto the first rim point
    AddShape("ellipse", GL_TRIANGLE_FAN, vertices, indices);
}

// Submit calls this only when no recorder is set, after it has filled in command.modelToNdc.
// Blending stays enabled afterwards, and a drawn shape's vertex array stays bound.
void Renderer2D::Draw() {
    const GLuint program = shaderPrograms.GetHandle(ProgramId::Polygon);
    glUseProgram(program);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Looked up on every draw; a missing uniform is reported each time and the draw still happens.
    uniformSets.Note(program, "uModel_to_NDC");
    uniformSets.Note(program, "uColor");
    const GLint matrixLocation = glGetUniformLocation(program, "uModel_to_NDC");
    if (matrixLocation < 0)
        std::fputs("uModel_to_NDC variable doesn't exist!!!\n", stdout);
    else
        glUniformMatrix3fv(matrixLocation, 1, GL_FALSE, command.modelToNdc.Data());
    const GLint colorLocation = glGetUniformLocation(program, "uColor");
    if (colorLocation < 0)
        std::fputs("uColor variable doesn't exist!!!\n", stdout);
    else
        glUniform4fv(colorLocation, 1, &command.color.x);

    const auto shape = shapes.find(command.shapeName);
    // An unknown shape name gives -1, which matches no GL primitive, so the last branch ends
    // without drawing or touching the end iterator.
    const int primitive = shape == shapes.end() ? -1 : shape->second.primitive;
    if (primitive == GL_LINES) {
        glBindVertexArray(shape->second.vao);
        glLineWidth(command.lineWidth);
        programDraws.NoteDraw();
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(shape->second.count));
        // Filled shapes never set the width in the command, so this keeps a line's width from
        // carrying over into the next one.
        command.lineWidth = 1;
    } else if (primitive == GL_TRIANGLES || primitive == GL_TRIANGLE_FAN) {
        glBindVertexArray(shape->second.vao);
        glLineWidth(1);
        programDraws.NoteDraw();
        // The index type must match the unsigned short indices that AddShape stored; the null
        // pointer means offset 0 in the vertex array's element buffer.
        glDrawElements(primitive, static_cast<GLsizei>(shape->second.count), GL_UNSIGNED_SHORT, nullptr);
    } else {
        glUseProgram(0);
        return;
    }
    glLineWidth(1);
    glUseProgram(0);
}
