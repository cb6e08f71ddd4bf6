// Procedural shapes built on the CPU: plane, cube, UV sphere, torus, cylinder, cone and icosahedron.
//
// Contents: grid helpers; MakePlane; MakeCube; MakeSphere; MakeTorus; MakeCylinder and the cap fans;
// MakeCone; MakeIcosahedron.
// Grid shapes append (stacks + 1) x (slices + 1) vertices row by row and let BuildGridIndices drop the
// triangles that collapse at poles and apexes, so vertex indices follow directly from the loop order.
#include "geometry/shapes.hpp"

#include <algorithm>
#include <cmath>

#include "render/math.hpp"

namespace {
constexpr float TORUS_RING_RADIUS = 0.35f;
constexpr float TORUS_TUBE_RADIUS = 0.15f;
// Cube coordinates are rounded to four decimals so that shared edges of neighbouring faces match exactly.
constexpr float CUBE_ROUNDING_SCALE = 10000.0f;

float GridFraction(int32_t index, int32_t count) {
    return static_cast<float>(index) / static_cast<float>(count);
}

Vertex MakeVertex(Vec3 position, Vec3 normal, float u, float v) {
    Vertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.texCoord[0] = u;
    vertex.texCoord[1] = v;
    return vertex;
}

// Appends the grid of vertex(t, s) for every row i and column j, then its triangles.
template <typename VertexAt>
void AppendGrid(Mesh& mesh, int32_t stacks, int32_t slices, VertexAt vertexAt) {
    if (stacks > 0 && slices > 0) {
        mesh.vertices.reserve(mesh.vertices.size() + static_cast<size_t>(stacks + 1) * (slices + 1));
        mesh.indices.reserve(mesh.indices.size() + static_cast<size_t>(6) * stacks * slices);
    }
    for (int32_t i = 0; i <= stacks; ++i) {
        const float t = GridFraction(i, stacks);
        for (int32_t j = 0; j <= slices; ++j) mesh.AppendVertex(vertexAt(t, GridFraction(j, slices)));
    }
    BuildGridIndices(stacks, slices, mesh);
}

// Appends a vertex and immediately its index: cap vertices are never shared.
void AppendUnshared(Mesh& mesh, const Vertex& vertex) {
    const uint32_t index = static_cast<uint32_t>(mesh.vertexCount);
    mesh.AppendVertex(vertex);
    mesh.AppendIndex(index);
}

float CapAngle(int32_t d, int32_t slices) {
    return (GridFraction(d, slices) * 2) * PI;
}

Vertex CapRimVertex(int32_t d, int32_t slices, float y, float normalY) {
    const float theta = CapAngle(d, slices);
    const float x = 0.5f * std::sin(theta);
    const float z = 0.5f * std::cos(theta);
    return MakeVertex({x, y, z}, {0, normalY, 0}, x, z);
}

// One fan triangle per slice; the corner order keeps the top cap counter-clockwise seen from +y.
void AppendTopCap(Mesh& mesh, int32_t slices) {
    const Vertex centre = MakeVertex({0, 0.5f, 0}, {0, 1, 0}, 0, 0);
    for (int32_t d = 0; d < slices; ++d) {
        AppendUnshared(mesh, CapRimVertex(d, slices, 0.5f, 1));
        AppendUnshared(mesh, CapRimVertex(d + 1, slices, 0.5f, 1));
        AppendUnshared(mesh, centre);
    }
}

// Centre in the middle keeps the bottom cap counter-clockwise seen from -y.
void AppendBottomCap(Mesh& mesh, int32_t slices) {
    const Vertex centre = MakeVertex({0, -0.5f, 0}, {0, -1, 0}, 0, 0);
    for (int32_t e = 0; e < slices; ++e) {
        AppendUnshared(mesh, CapRimVertex(e, slices, -0.5f, -1));
        AppendUnshared(mesh, centre);
        AppendUnshared(mesh, CapRimVertex(e + 1, slices, -0.5f, -1));
    }
}

// The cube's faces flip sides under the negation, which also turns the plane's winding outward.
float NegateAndRound(float c) {
    return std::floor(-c * CUBE_ROUNDING_SCALE + 0.5f) / CUBE_ROUNDING_SCALE;
}

Vec3 TransformAsPoint(const Mat4& m, const Vec3& p) {
    const Vec4 r = Multiply(m, Vec4{p.x, p.y, p.z, 1});
    return {NegateAndRound(r.x), NegateAndRound(r.y), NegateAndRound(r.z)};
}

struct CubeFace {
    float aboutX;
    float aboutY;
    Vec3 translation;
};

constexpr CubeFace CUBE_FACES[6] = {
    {0, 0, {0, 0, 0.5f}},         {0, PI, {0, 0, -0.5f}},      {0, HALF_PI, {0.5f, 0, 0}},
    {0, -HALF_PI, {-0.5f, 0, 0}}, {-HALF_PI, 0, {0, 0.5f, 0}}, {HALF_PI, 0, {0, -0.5f, 0}},
};

Mat4 CubeFaceMatrix(const CubeFace& face) {
    const Mat4 translated = Translate(Mat4::Identity(), face.translation);
    return Rotate(Rotate(translated, face.aboutY, {0, 1, 0}), face.aboutX, {1, 0, 0});
}

// The twenty faces in the winding they were drawn up in; MakeIcosahedron reverses the whole list.
// clang-format off
constexpr uint32_t ICOSAHEDRON_TABLE[60] = {
    2, 1, 0,    3, 2, 0,    4, 3, 0,    5, 4, 0,    1, 5, 0,
    11, 6, 7,   11, 7, 8,   11, 8, 9,   11, 9, 10,  11, 10, 6,
    1, 2, 6,    2, 3, 7,    3, 4, 8,    4, 5, 9,    5, 1, 10,
    2, 7, 6,    3, 8, 7,    4, 9, 8,    5, 10, 9,   1, 6, 10,
};
// clang-format on

constexpr Vec3 ICOSAHEDRON_VERTICES[12] = {
    {0, 0, 0.5f},
    {0.447f, 0, 0.2235f},
    {0.138f, 0.4255f, 0.2235f},
    {-0.362f, 0.263f, 0.2235f},
    {-0.362f, -0.263f, 0.2235f},
    {0.138f, -0.4255f, 0.2235f},
    {0.362f, 0.263f, -0.2235f},
    {-0.138f, 0.4255f, -0.2235f},
    {-0.447f, 0, -0.2235f},
    {-0.138f, -0.4255f, -0.2235f},
    {0.362f, -0.263f, -0.2235f},
    {0, 0, -0.5f},
};
}  // namespace

Mesh MakePlane(int32_t stacks, int32_t slices) {
    Mesh mesh;
    AppendGrid(mesh, stacks, slices, [](float t, float s) {
        return MakeVertex({s - 0.5f, 0.5f - t, 0}, {0, 0, 1}, s, t);
    });
    return mesh;
}

Mesh MakeCube(int32_t stacks, int32_t slices) {
    const Mesh plane = MakePlane(stacks, slices);
    Mesh mesh;
    mesh.vertices.reserve(6 * plane.vertices.size());
    mesh.indices.reserve(6 * plane.indices.size());
    for (uint32_t f = 0; f < 6; ++f) {
        const Mat4 m = CubeFaceMatrix(CUBE_FACES[f]);
        for (const Vertex& v : plane.vertices) {
            mesh.AppendVertex(MakeVertex(TransformAsPoint(m, v.position), TransformAsPoint(m, v.normal),
                                         v.texCoord[0], v.texCoord[1]));
        }
        const uint32_t first = f * static_cast<uint32_t>(plane.vertexCount);
        for (uint32_t x : plane.indices) mesh.AppendIndex(first + x);
    }
    return mesh;
}

Mesh MakeSphere(int32_t stacks, int32_t slices) {
    Mesh mesh;
    AppendGrid(mesh, stacks, slices, [](float t, float s) {
        const float latitude = (t - 0.5f) * PI;
        const float longitude = s * TWO_PI;
        const Vec3 p{(std::sin(longitude) * 0.5f) * std::cos(latitude), std::sin(latitude) * 0.5f,
                     (std::cos(longitude) * 0.5f) * std::cos(latitude)};
        return MakeVertex(p, p * 2.0f, 1 - s, 1 - t);
    });
    return mesh;
}

Mesh MakeTorus(int32_t stacks, int32_t slices, float startAngle, float endAngle) {
    Mesh mesh;
    AppendGrid(mesh, stacks, slices, [startAngle, endAngle](float t, float s) {
        const float sweep = t * (endAngle - startAngle) + startAngle;
        const float tube = s * TWO_PI;
        const float sinSweep = std::sin(sweep);
        const float cosSweep = std::cos(sweep);
        const float r = std::cos(tube) * TORUS_TUBE_RADIUS + TORUS_RING_RADIUS;
        const Vec3 p{r * sinSweep, -TORUS_TUBE_RADIUS * std::sin(tube), r * cosSweep};
        // Position minus the centre of the tube's cross-section, over the tube radius.
        const Vec3 n{(p.x - TORUS_RING_RADIUS * sinSweep) / TORUS_TUBE_RADIUS, (p.y - 0) / TORUS_TUBE_RADIUS,
                     (p.z - TORUS_RING_RADIUS * cosSweep) / TORUS_TUBE_RADIUS};
        return MakeVertex(p, n, 1 - t, 1 - s);
    });
    return mesh;
}

Mesh MakeCylinder(int32_t stacks, int32_t slices) {
    Mesh mesh;
    AppendGrid(mesh, stacks, slices, [](float t, float s) {
        const float theta = (s + s) * PI;
        const Vec3 p{0.5f * std::sin(theta), t - 0.5f, 0.5f * std::cos(theta)};
        return MakeVertex(p, {p.x * 2, 0, p.z * 2}, s, t);
    });
    AppendTopCap(mesh, slices);
    AppendBottomCap(mesh, slices);
    return mesh;
}

Mesh MakeCone(int32_t stacks, int32_t slices) {
    Mesh mesh;
    AppendGrid(mesh, stacks, slices, [](float t, float s) {
        const float y = t - 0.5f;
        const float radius = (0.5f - y) * 0.5f;
        const float theta = (s + s) * PI;
        const Vec3 p{std::sin(theta) * radius, y, std::cos(theta) * radius};
        // The slope normal bends towards +y near the apex, reaching (0, 1, 0) exactly on the apex row.
        const double nx = 2.0f * p.x;
        const double nz = 2.0f * p.z;
        const float length = static_cast<float>(std::sqrt(nx * nx + 0.5 * 0.5 + nz * nz));
        return MakeVertex(p, {2 * p.x / length, 0.5f / length, 2 * p.z / length}, s, 1 - t);
    });
    AppendBottomCap(mesh, slices);
    return mesh;
}

Mesh MakeIcosahedron() {
    Mesh mesh;
    for (const Vec3& p : ICOSAHEDRON_VERTICES)
        mesh.vertices.push_back(MakeVertex(p, {0, 0, 0}, std::fabs(p.x), std::fabs(p.y)));
    mesh.indices.assign(std::begin(ICOSAHEDRON_TABLE), std::end(ICOSAHEDRON_TABLE));
    // Reversing the whole list turns every face counter-clockwise seen from outside.
    std::reverse(mesh.indices.begin(), mesh.indices.end());
    mesh.vertexCount = static_cast<int32_t>(mesh.vertices.size());
    mesh.indexCount = static_cast<int32_t>(mesh.indices.size());
    return mesh;
}
