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

TryList& NoiseTryList() {
    static TryList list{{
        {"Marble", "Noise bends straight stripes into marble veins.", {{"Noise Type", "Marble"}}},
        {"Wood",
         "Rings around a centre, bent by noise: wood grain.",
         {{"Noise Type", "Wood"}}},
        {"Turbulence terraces",
         "Folded noise as heights, cut into steps by Terrace Mode.",
         {{"Noise Type", "Turbulence"}, {"Mapping", "press"}, {"Terrace Mode", "on"}},
         "Vorlo_Fragment_Noise.frag"},
    }};
    return list;
}

TryList* NoiseScene::Views() { return &NoiseTryList(); }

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

void NoiseScene::ToggleMapping() {
    ResetCamera();
    mapping = !mapping;
}
