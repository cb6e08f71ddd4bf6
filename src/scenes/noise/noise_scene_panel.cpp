// The "Value Noise" window and its "Reset" and "Mapping" buttons.
#include <imgui.h>

#include "core/camera.hpp"
#include "core/panel.hpp"
#include "core/try_views.hpp"
#include "scenes/noise/noise_scene.hpp"

namespace {
const char* const SMOOTH_METHOD_LABELS[] = {"Linear", "Cosine", "SmoothStep", "Quintic"};
const ImVec2 BUTTON_SIZE(80, 40);
const PanelRect NOISE_RECT{"Value Noise", {670, 10}, {320, 360}};

const char* const NOISE_HELP =
    "Noise: a 512 x 512 image computed on the CPU every frame, from value noise (random values on a lattice, "
    "blended between the lattice points) or gradient (Perlin) noise.\n\n"
    "Try first: change \"Noise Type\" (Fractal and Turbulence add layers, Marble and Wood bend them), then "
    "press \"Mapping\" to see the image as terrain heights.\n\n"
    "Frequency sets the size of the features; NumLayers adds finer layers, each FrequencyMult times finer and "
    "AmplitudeMult times weaker. Smooth Method is the curve between lattice points. Magnify scales the flat "
    "image; Terrace Mode cuts the terrain's heights into Terrace steps.\n"
    "Mapping and Anim are lit while on: Mapping shows the terrain (drag in the picture to turn it, the wheel "
    "spins it), Anim scrolls the pattern. Reset restores the sliders, the view and the turn and stops Anim. "
    "W/S/A/D and Q/E move the camera.";
}  // namespace

// Poses and values picked from screenshots at the window's size with the panels where they start.
TryList& NoiseTryList() {
    static TryList list{
        {
            {"Marble",
             "Noise bends straight stripes into marble veins.",
             {"Noise Type", "Value"},
             {{"Noise Type", "Marble"}},
             nullptr},
            {"Wood",
             "Rings around a centre, bent by noise: wood grain.",
             {"Noise Type", "Value"},
             {{"Noise Type", "Wood"}, {"Smooth Method", "Quintic"}, {"Frequency", "0.004"}},
             nullptr},
            {"Turbulence terraces",
             "Folded noise as heights, cut into steps by Terrace Mode.",
             {"Terrace Mode", "off"},
             {{"Noise Type", "Turbulence"}, {"Terrace Mode", "on"}, {"Terrace", "2"}, {"Mapping", "press"}},
             "Vorlo_Fragment_Noise.frag",
             ViewPose{{0, 7, 8.5f}, 270, -40}},
            // As heights the curve between lattice points shows best: Linear's creases are ridges and folds.
            {"Smooth lattice steps",
             "Quintic smoothing as heights: round hills, no creases.",
             {"Smooth Method", "Linear"},
             {{"Smooth Method", "Quintic"}, {"Frequency", "0.01"}, {"Mapping", "press"}},
             nullptr,
             ViewPose{{0, 7, 8.5f}, 270, -40}},
            {"Octaves of detail",
             "Eight layers of ever finer noise add up to rough ground.",
             {"NumLayers", "1"},
             {{"Noise Type", "Fractal"}, {"NumLayers", "8"}, {"Mapping", "press"}},
             nullptr,
             ViewPose{{0, 7, 8.5f}, 270, -40}},
        },
    };
    return list;
}

TryList* NoiseScene::Views() { return &NoiseTryList(); }
// The terrain's turn shows in the mapping view; the flat view holds it at 0.
void NoiseScene::TurnShownObject(Vec3 angles) { objects[NOISE_OBJECT].angles = angles; }

std::vector<PanelRect> NoiseScene::PanelRects() const { return {NOISE_RECT}; }

void NoiseScene::DrawPanels() {
    BeginPanel(NOISE_RECT);
    DrawTryList(NoiseTryList());
    ItemCombo("Noise Type", &noiseType, NOISE_TYPE_LABELS);
    ItemCombo("Smooth Method", &smoothMethod, SMOOTH_METHOD_LABELS);
    // A zero frequency or no layer would give a blank image.
    ClampedSliderFloat("Frequency", &frequency, 0.001f, 0.2f);
    ClampedSliderFloat("FrequencyMult", &frequencyMult, 0.0f, 10.0f);
    ClampedSliderFloat("AmplitudeMult", &amplitudeMult, 0.0f, 1.0f);
    ClampedSliderInt("NumLayers", &numLayers, 1, 8);
    ClampedSliderFloat("Magnify", &magnify, 0.5f, 3.0f);
    PanelCheckbox("Terrace Mode", &terraceMode);
    if (terraceMode) ClampedSliderInt("Terrace", &terrace, 1, 10);
    // "Mapping" and "Anim" are lit while their mode is on.
    if (PanelModeButton("Mapping", BUTTON_SIZE, mapping)) ToggleMapping();
    ImGui::SameLine();
    if (PanelButton("Reset", BUTTON_SIZE)) ResetSettings();
    ImGui::SameLine();
    if (PanelModeButton("Anim", BUTTON_SIZE, anim)) anim = !anim;
    HelpMarker(NOISE_HELP);
    ImGui::End();
}

// Noise type, smooth method, terrace settings and mapping stay as chosen.
void NoiseScene::ResetSettings() {
    frequency = START_FREQUENCY;
    frequencyMult = START_FREQUENCY_MULT;
    amplitudeMult = START_AMPLITUDE_MULT;
    numLayers = START_LAYERS;
    magnify = START_MAGNIFY;
    ResetCamera();
    objects[NOISE_OBJECT].angles = {0, 0, 0};
    anim = false;  // a reset picture holds still; the animation's offset stays where it is
}

// The camera starts afresh in both directions. The turn needs no reset here, as UpdateRotation
// zeroes the angles while the view is flat.
void NoiseScene::ToggleMapping() {
    ResetCamera();
    mapping = !mapping;
}
