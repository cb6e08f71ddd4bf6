// Numbers the C++ side and a shader both need are written twice, once per language, side by side with the
// C++ name on the shader's line; this test reads the shader files and checks that each copy holds the
// C++ value.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/input.hpp"
#include "objects/render_object.hpp"
#include "render/world_scale.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/final/terrain_detail.hpp"
#include "scenes/final/terrain_ground.hpp"
#include "scenes/final/terrain_spans.hpp"

namespace {
// The components of "const float NAME = v;", "const int NAME = v;" or "const vec2 NAME = vec2(a, b);" in the
// file, or none.
std::vector<float> ShaderConstant(const std::string& file, const std::string& name) {
    std::ifstream in(std::string(VORLO_SHADER_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    const std::regex declaration("const (float|vec2|int) " + name + " = (vec2\\()?([-0-9.e, ]+)\\)?;");
    std::smatch match;
    const std::string source = text.str();
    if (!std::regex_search(source, match, declaration)) return {};
    std::vector<float> values;
    std::stringstream numbers(match[3].str());
    for (std::string number; std::getline(numbers, number, ',');) values.push_back(std::stof(number));
    return values;
}

struct Twin {
    const char* file;
    const char* name;  // the shader's name
    std::vector<float> cpp;
};
}  // namespace

TEST(ShaderConstants, EveryShaderCopyOfACppConstantHoldsItsValue) {
    const char* const vertex = "Vorlo_Vertex_GrassFin.vert";
    const Twin twins[] = {
        {vertex, "TERRAIN_SIZE", {TERRAIN_SIZE}},
        {vertex, "TERRAIN_CENTRE", {TERRAIN_CENTRE_X, TERRAIN_CENTRE_Z}},
        {vertex, "PARK_MIN", {PARK_MIN_X, PARK_MIN_Z}},
        {vertex, "PARK_MAX", {PARK_MAX_X, PARK_MAX_Z}},
        {vertex, "PARK_BLEND", {PARK_BLEND}},
        {vertex, "GROUND_LEVEL", {GROUND_LEVEL}},
        {vertex, "PARK_RELIEF", {PARK_RELIEF}},
        {vertex, "HILL_RELIEF", {HILL_RELIEF}},
        {vertex, "PARK_REFERENCE", {PARK_REFERENCE}},
        {vertex, "HILL_REFERENCE", {HILL_REFERENCE}},
        {vertex, "PARK_CEILING", {PARK_CEILING}},
        {vertex, "STATION_START", {STATION_START_X, STATION_START_Z}},
        {vertex, "STATION_END", {STATION_END_X, STATION_END_Z}},
        {vertex, "STATION_GROUND", {STATION_GROUND}},
        {vertex, "PAD_RADIUS", {PAD_RADIUS}},
        {vertex, "PAD_BLEND", {PAD_BLEND}},
        {vertex, "WATER_LEVEL", {WATER_LEVEL}},
        {vertex, "HEIGHT_SCALE", {TERRAIN_HEIGHT_SCALE}},
        {"Vorlo_Tess_Control_GrassFin.tesc", "WATER_LEVEL", {WATER_LEVEL}},
        {"Vorlo_Fragment_GrassFin.frag", "WATER_LEVEL", {WATER_LEVEL}},
        {"Vorlo_Fragment_GrassFin.frag", "WORLD_SCALE", {WORLD_SCALE}},
        {"Vorlo_Fragment_GrassFin.frag", "SKY_OBJECT_SHRINK", {SKY_OBJECT_SHRINK}},
        {"Vorlo_Geometry_GrassFin.geo", "GRID_QUADS_PER_SIDE", {static_cast<float>(GRID_QUADS_PER_SIDE)}},
        {"Vorlo_Geometry_GrassFin.geo", "BLADE_MIN_HEIGHT", {BLADE_MIN_HEIGHT}},
        {"Vorlo_Geometry_GrassFin.geo", "BLADE_EXTRA_HEIGHT", {BLADE_EXTRA_HEIGHT}},
        {"Vorlo_Geometry_GrassFin.geo", "LEAN", {BLADE_CALM_LEAN}},
        {"Vorlo_Geometry_GrassFin.geo", "GUST", {BLADE_GUST_LEAN}},
        {"Vorlo_Fragment.frag", "SURFACE_PLAIN", {static_cast<float>(Surface::Plain)}},
        {"Vorlo_Fragment.frag", "SURFACE_SUN", {static_cast<float>(Surface::Sun)}},
        {"Vorlo_Fragment.frag", "SURFACE_MOON", {static_cast<float>(Surface::Moon)}},
        {"Vorlo_Fragment.frag", "SURFACE_PILLAR", {static_cast<float>(Surface::Pillar)}},
        // Clip coordinates to pixels of the 1000 x 800 window.
        {"Vorlo_View_Culling.glsl", "HALF_VIEWPORT_PIXELS", {WINDOW_HEIGHT / 2.0f}},
        {"Vorlo_Geometry_Grass.geo", "HALF_VIEWPORT", {WINDOW_WIDTH / 2.0f, WINDOW_HEIGHT / 2.0f}},
    };
    for (const Twin& twin : twins) {
        SCOPED_TRACE(std::string(twin.file) + " " + twin.name);
        EXPECT_EQ(ShaderConstant(twin.file, twin.name), twin.cpp);
    }
}

TEST(ShaderConstants, AMissingOrChangedCopyIsSeen) {
    EXPECT_TRUE(ShaderConstant("Vorlo_Vertex_GrassFin.vert", "NO_SUCH_CONSTANT").empty());
    EXPECT_NE(ShaderConstant("Vorlo_Vertex_GrassFin.vert", "PARK_MIN"), (std::vector<float>{-17.0f, -23.5f}));
}

// The Default stage is told what it draws by "surface", which follows the rows' colours: the sun's and the
// moon's rows, any pillar (whatever its alpha), and everything else plain.
TEST(ShaderConstants, TheSurfaceSentToTheDefaultStageFollowsTheRows) {
    ResetObjects();
    RenderObject pillar;
    pillar.color = {4, 4, 4, 0.5f};
    RenderObject almostSun;
    almostSun.color = {2, 2, 2, 1};
    EXPECT_EQ(SurfaceOf(objects[SUN_OBJECT]), Surface::Sun);
    EXPECT_EQ(SurfaceOf(objects[MOON_OBJECT]), Surface::Moon);
    EXPECT_EQ(SurfaceOf(pillar), Surface::Pillar);
    EXPECT_EQ(SurfaceOf(almostSun), Surface::Plain);
    EXPECT_EQ(SurfaceOf(objects[LIGHT_MARKER_OBJECT]), Surface::Plain);
}
