// What the pass being drawn tells the object programs. The scene that draws a pass makes one and hands it to
// every draw of that pass, so nothing of one pass stays set for the next.
#pragma once

// Depth from the light into a depth map, the colour image, or the water surface drawn over it.
enum class PassKind { DepthFromLight, Colour, Water };
constexpr int PASS_KIND_COUNT = 3;

struct PassContext {
    PassKind kind = PassKind::Colour;
    // The view is the light's own: a depth pass from the light, or the Shadow scene's image in "Light Mode".
    bool fromLight = false;

    constexpr bool DepthFromLight() const { return kind == PassKind::DepthFromLight; }
    constexpr bool Water() const { return kind == PassKind::Water; }
};

constexpr PassContext DEPTH_FROM_LIGHT_PASS{PassKind::DepthFromLight, true};
constexpr PassContext COLOUR_PASS{PassKind::Colour, false};
constexpr PassContext WATER_PASS{PassKind::Water, false};
