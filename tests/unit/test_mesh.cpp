// The degenerate-triangle test and the grid index builder that every grid-shaped shape relies on.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/mesh.hpp"

namespace {
// A (stacks + 1) x (slices + 1) grid of distinct points spaced one unit apart.
Mesh DistinctGrid(int stacks, int slices) {
    Mesh mesh;
    for (int i = 0; i <= stacks; ++i)
        for (int j = 0; j <= slices; ++j) {
            Vertex v;
            v.position = {static_cast<float>(j), static_cast<float>(-i), 0};
            mesh.AppendVertex(v);
        }
    return mesh;
}

std::vector<uint32_t> Indices(const Mesh& mesh) {
    return mesh.indices;
}
}  // namespace

TEST(DegenerateTriangle, ThresholdIsStrictlyBelowOneHundredThousandth) {
    const Vec3 far{0, 1, 0};
    // Along one axis from the origin the distance is computed exactly, so 1e-5 is tested as itself.
    EXPECT_FALSE(IsDegenerateTriangle({0, 0, 0}, {1e-5f, 0, 0}, far));
    EXPECT_TRUE(IsDegenerateTriangle({0, 0, 0}, {0.9e-5f, 0, 0}, far));
}

TEST(DegenerateTriangle, AnyCoincidentPairCounts) {
    const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    EXPECT_FALSE(IsDegenerateTriangle(a, b, c));
    EXPECT_TRUE(IsDegenerateTriangle(a, a, c));  // |b - a|
    EXPECT_TRUE(IsDegenerateTriangle(a, b, b));  // |c - b|
    EXPECT_TRUE(IsDegenerateTriangle(c, b, c));  // |a - c|
}

TEST(DegenerateTriangle, CollinearDistinctPointsAreKept) {
    EXPECT_FALSE(IsDegenerateTriangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
}

TEST(GridIndices, OneCellGivesTwoTrianglesInFixedOrder) {
    Mesh mesh = DistinctGrid(1, 1);
    BuildGridIndices(1, 1, mesh);
    EXPECT_EQ(Indices(mesh), (std::vector<uint32_t>{0, 1, 3, 3, 2, 0}));
    EXPECT_EQ(mesh.indexCount, 6);
}

TEST(GridIndices, RowsRunTopToBottom) {
    Mesh mesh = DistinctGrid(2, 1);
    BuildGridIndices(2, 1, mesh);
    EXPECT_EQ(Indices(mesh), (std::vector<uint32_t>{0, 1, 3, 3, 2, 0, 2, 3, 5, 5, 4, 2}));
    EXPECT_EQ(mesh.indexCount, 12);
}

TEST(GridIndices, CellsOfARowRunLeftToRight) {
    Mesh mesh = DistinctGrid(1, 2);
    BuildGridIndices(1, 2, mesh);
    EXPECT_EQ(Indices(mesh), (std::vector<uint32_t>{0, 1, 4, 4, 3, 0, 1, 2, 5, 5, 4, 1}));
}

TEST(GridIndices, CollapsedTopEdgeKeepsOnlyTheSecondTriangle) {
    Mesh mesh = DistinctGrid(1, 1);
    mesh.vertices[1].position = mesh.vertices[0].position;  // like a pole in row 0
    BuildGridIndices(1, 1, mesh);
    EXPECT_EQ(Indices(mesh), (std::vector<uint32_t>{3, 2, 0}));
    EXPECT_EQ(mesh.indexCount, 3);
}

TEST(GridIndices, CollapsedBottomEdgeKeepsOnlyTheFirstTriangle) {
    Mesh mesh = DistinctGrid(1, 1);
    mesh.vertices[3].position = mesh.vertices[2].position;  // like an apex in the last row
    BuildGridIndices(1, 1, mesh);
    EXPECT_EQ(Indices(mesh), (std::vector<uint32_t>{0, 1, 3}));
}

TEST(GridIndices, NonPositiveSizesAppendNothing) {
    for (const auto& [stacks, slices] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {-1, 3}, {3, -2}}) {
        Mesh mesh = DistinctGrid(1, 1);
        BuildGridIndices(stacks, slices, mesh);
        EXPECT_TRUE(mesh.indices.empty()) << stacks << " x " << slices;
        EXPECT_EQ(mesh.indexCount, 0);
    }
}

TEST(GridIndices, TooFewVerticesAppendNothingInsteadOfReadingPastTheArray) {
    Mesh mesh = DistinctGrid(1, 1);  // 4 vertices; a 2 x 2 grid needs 9
    BuildGridIndices(2, 2, mesh);
    EXPECT_EQ(mesh.indexCount, 0);
}

TEST(MeshRecord, AppendKeepsCountersEqualToArraySizes) {
    Mesh mesh;
    mesh.AppendVertex(Vertex{});
    mesh.AppendVertex(Vertex{});
    mesh.AppendIndex(1);
    EXPECT_EQ(mesh.vertexCount, 2);
    EXPECT_EQ(mesh.indexCount, 1);
    EXPECT_EQ(mesh.vertices.size(), 2u);
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{1}));
    EXPECT_EQ(mesh.vao, 0u);
    EXPECT_EQ(mesh.vbo, 0u);
    EXPECT_EQ(mesh.ebo, 0u);
}
