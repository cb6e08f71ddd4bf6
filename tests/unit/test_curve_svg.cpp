// "Export SVG": the curves' samples as SVG paths with y turned over, and the file name beside the curves file.
#include <gtest/gtest.h>

#include "scenes/curve/curve_svg.hpp"

// Checks the SVG text made from given samples and the file name chosen for it, without a scene or
// a file on disk. SVG counts y from the top, so y becomes height minus y: 387.5 in a height of 800
// is written as 412.500. The text is compared whole, which fixes the order, colours and three
// decimals.
TEST(CurveSvg, DrawsEachCurvesSamplesAsOnePathWithYFromTheTop) {
    const std::string svg = CurvesSvg({{300, 400}, {512.5f, 387.5f}, {700, 400}}, {{0, 0}, {1000, 800}}, 1000, 800);
    EXPECT_EQ(svg,
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"800\" viewBox=\"0 0 1000 800\">\n"
              "  <path id=\"hermite\" fill=\"none\" stroke=\"#1a7f37\" stroke-width=\"2\" "
              "d=\"M300.000 400.000 L512.500 412.500 L700.000 400.000\"/>\n"
              "  <path id=\"catmull-rom\" fill=\"none\" stroke=\"#c62828\" stroke-width=\"2\" "
              "d=\"M0.000 800.000 L1000.000 0.000\"/>\n"
              "</svg>\n");
}

TEST(CurveSvg, ACurveWithoutSamplesHasNoPath) {
    const std::string svg = CurvesSvg({}, {{1, 2}, {3, 4}}, 1000, 800);
    EXPECT_EQ(svg.find("hermite"), std::string::npos);
    EXPECT_NE(svg.find("id=\"catmull-rom\""), std::string::npos);
}

TEST(CurveSvg, WritesBesideTheCurvesFile) {
    // Only the last extension is replaced; a dot in a folder's name or at the start of the file
    // name does not count as one, and .svg is then added at the end.
    const struct {
        const char* document;
        const char* svg;
    } cases[] = {
        {"curves.json", "curves.svg"},        {"my.curves.json", "my.curves.svg"}, {"curves", "curves.svg"},
        {"dir.d/curves", "dir.d/curves.svg"}, {"dir/.hidden", "dir/.hidden.svg"},  {"/tmp/a.json", "/tmp/a.svg"},
    };
    for (const auto& c : cases) EXPECT_EQ(SvgPathBeside(c.document), c.svg) << c.document;
}
