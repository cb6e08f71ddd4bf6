// The "Camera" window and the watch on slow frames that lets it suggest "Steady speed".
#include "app/camera_window.hpp"

#include <imgui.h>

#include "app/view_control.hpp"
#include "app/window_places.hpp"
#include "app/workbench.hpp"
#include "core/camera.hpp"
#include "core/panel.hpp"

namespace {
SlowFrameWatch slowFrames;
}  // namespace

void SlowFrameWatch::AddFrame(float seconds) {
    slowSeconds = seconds > SLOW_FRAME_SECONDS ? slowSeconds + seconds : 0;
}

void DrawCameraWindow(bool fastFlight) {
    slowFrames.AddFrame(ImGui::GetIO().DeltaTime);
    // Its lines come and go: the window fits them rather than scrolling.
    BeginPanel(CAMERA_WINDOW_RECT, ImGuiWindowFlags_AlwaysAutoResize);
    PanelCheckbox("Camera Follow Mouse", &camera.followMouse);
    PanelCheckbox("Steady speed", &steadySpeed);
    if (fastFlight) ImGui::TextUnformatted(FAST_FLIGHT_LINE);
    if (slowFrames.Slow() && !steadySpeed)
        ImGui::TextColored(ImVec4(1, 0.8f, 0.3f, 1), "%s", SLOW_FRAMES_LINE);
    workbench.NoteCameraWindow(ImGui::GetWindowPos(), ImGui::GetWindowSize());
    ImGui::End();
}
