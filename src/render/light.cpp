// The light: construction with its line program, matrices, frustum outline and marker.
#include "render/light.hpp"

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "render/line_buffer.hpp"
#include "render/shader_program_table.hpp"
#include "render/stage_source.hpp"
#include "render/world_scale.hpp"

Light light;

namespace {
const char* const LINE_VERTEX_SOURCE =
    "#version 330 core\nlayout (location = 0) in vec3 pos;\nuniform mat4 mvpMat;\nvoid main()\n{\n"
    "   gl_Position = mvpMat * vec4(pos, 1.0f);\n}";
const char* const LINE_FRAGMENT_SOURCE =
    "#version 330 core\nout vec4 FragColor;\nvoid main()\n{\n   FragColor = vec4(1.0f);\n}";

GLuint CompileLineStage(GLenum type, const char* name, const char* source) {
    return CompileStageSource(type, StageSourceFromText(name, source)).shader;
}

// The line program is fixed text, so a failure means a broken driver: say so, but keep going.
void ReportLineProgramStatus(GLuint program) {
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return;
    char text[1024] = {};
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    std::printf("Light line program failed to link\n%s\n", text);
}

GLuint BuildLineProgram() {
    const GLuint vertex = CompileLineStage(GL_VERTEX_SHADER, "light line vertex stage", LINE_VERTEX_SOURCE);
    const GLuint fragment = CompileLineStage(GL_FRAGMENT_SHADER, "light line fragment stage", LINE_FRAGMENT_SOURCE);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    ReportLineProgramStatus(program);
    return program;
}

// Rotation that turns the marker cone's +Y axis onto a unit direction lying on the Y axis.
Mat4 PoleRotation(float directionY) {
    return directionY >= 0 ? Mat4::Identity() : Rotate(Mat4::Identity(), PI, {1, 0, 0});
}

// sin² of the smallest angle between the light's front and up that still gives a usable side vector.
constexpr float DEGENERATE_UP = 1e-10f;

// Corners of the light frustum in normalised device coordinates; even entries on the depth plane z = 0,
// odd on the far plane, the last pair repeating the first so consecutive pairs walk around the frustum.
const Vec4 FRUSTUM_CORNERS[10] = {
    {-1, -1, 0, 1}, {-1, -1, 1, 1}, {-1, 1, 0, 1}, {-1, 1, 1, 1}, {1, 1, 0, 1},
    {1, 1, 1, 1},   {1, -1, 0, 1},  {1, -1, 1, 1}, {-1, -1, 0, 1}, {-1, -1, 1, 1},
};

// One side face of the frustum outline: two points on the depth plane and the two far-plane points behind
// them, in loop order.
void DrawSideFace(const Vec4& a, const Vec4& b, const Vec4& c, const Vec4& d, GLuint program, const Mat4& mvp) {
    const Vec3 corners[4] = {{a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z}, {d.x, d.y, d.z}};
    const TemporaryLineBuffer lines(corners, 4);
    glUseProgram(program);
    SetUniformIfPresent(program, "mvpMat", mvp);
    lines.Draw(GL_LINE_LOOP);
    glUseProgram(0);
    glBindVertexArray(0);
}
}  // namespace

Light::Light(GLFWwindow* window) : window(window) {
    UpdateFrustumBounds();
    lineProgram = BuildLineProgram();
}

void Light::UpdateFrustumBounds() {
    const float t = near * std::tan(fov * 0.5f);
    top = t;
    bottom = -t;
    right = t;
    left = -t;
    aspect = 1.0f;
}

// The up vector the view is built with. Looking straight along `up` (the final scene's noon sun looks straight
// down) leaves no side vector: the view would be all NaN, the depth pass would draw nothing the light can see
// and the scene would lose its shadows. There the light takes the up it tends to as the sun moves on: the
// horizontal direction it is about to look along.
Vec3 Light::ViewUp() const {
    const Vec3 side = Cross(front, up);
    if (Dot(side, side) > DEGENERATE_UP * Dot(front, front) * Dot(up, up)) return up;
    return {0, 0, front.y < 0 ? -1.0f : 1.0f};
}

void Light::Update() {
    view = LookAt(position, position + front, ViewUp());
    projection = Frustum(left, right, bottom, top, near, far);
    model = Scale({WORLD_SCALE, WORLD_SCALE, WORLD_SCALE});
    mvp = Multiply(Multiply(projection, view), model);

    const Mat4 inverse = Inverse(mvp);
    if (frustumPoints.capacity() < 10) frustumPoints.reserve(10);
    frustumPoints.resize(10);
    for (int k = 0; k < 10; ++k) {
        const Vec4 p = Multiply(inverse, FRUSTUM_CORNERS[k]);
        frustumPoints[k] = {p.x / p.w, p.y / p.w, p.z / p.w, 1};
    }
}

void Light::DrawFrustum(const Mat4& viewProjection) {
    const std::vector<Vec4>& p = frustumPoints;
    // Each face uses the pairs i and i + 2; a short list draws the faces it has and reads nothing beyond.
    for (size_t i = 0; i + 3 < p.size(); i += 2)
        DrawSideFace(p[i + 2], p[i], p[i + 1], p[i + 3], lineProgram, viewProjection);
}

void Light::UpdateMarker(const Mat4& cameraViewProjection, bool seenFromLight) {
    const Mat4 identity = Mat4::Identity();
    const Mat4 s = Scale({2, 2, 2});
    if (!directional) {
        const Vec3 n = Normalize(position);
        Mat4 r = Rotate(identity, -std::acos(n.y), {-position.z, 0, position.x});
        if (n.x == 0 && n.z == 0) r = PoleRotation(n.y);
        const Mat4 t = Translate(identity, static_cast<float>(markerDistance) * n);
        markerMvp = Multiply(Multiply(Multiply(cameraViewProjection, t), r), s);
    } else {
        const Vec3 d = Normalize(front);
        Mat4 r = Multiply(Rotate(identity, -HALF_PI, {0, 1, 0}), Rotate(identity, std::acos(-d.y), {d.x, 0, d.z}));
        if (d.x == 0 && d.z == 0) r = PoleRotation(d.y);
        if (seenFromLight) {
            // Seen through the light itself: place the marker just behind the light's eye.
            const Mat4 t = Translate(identity, position - front);
            markerMvp = Multiply(Multiply(Multiply(Multiply(projection, view), t), r), s);
        } else {
            const Mat4 t = Translate(identity, position);
            markerMvp = Multiply(Multiply(Multiply(cameraViewProjection, t), r), s);
        }
    }
    markerNormal = identity;
}

void ApplyLightPreset(const LightPreset& preset) {
    light.position = preset.position;
    light.front = preset.front;
    light.up = {0, 1, 0};
    light.near = preset.near;
    light.far = preset.far;
    light.fov = QUARTER_PI;
    light.markerDistance = 15;
    light.yaw = 270;
    light.pitch = 0;
}
