// A GUI context without a window, so scene logic can be driven frame by frame in unit tests.
#pragma once

#include <GLFW/glfw3.h>
#include <imgui.h>

// Owns an ImGui context of the window's size with the GLFW key map; the test sets the inputs.
class HeadlessGui {
public:
    HeadlessGui() {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1000, 800);
        io.IniFilename = nullptr;
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels;
        int w, h;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        // The GLFW back-end fills the key map with GLFW key codes; mirror it.
        io.KeyMap[ImGuiKey_Enter] = GLFW_KEY_ENTER;
        io.KeyMap[ImGuiKey_Escape] = GLFW_KEY_ESCAPE;
        io.KeyMap[ImGuiKey_Space] = GLFW_KEY_SPACE;
        io.KeyMap[ImGuiKey_LeftArrow] = GLFW_KEY_LEFT;
        io.KeyMap[ImGuiKey_UpArrow] = GLFW_KEY_UP;
        io.KeyMap[ImGuiKey_RightArrow] = GLFW_KEY_RIGHT;
        io.KeyMap[ImGuiKey_DownArrow] = GLFW_KEY_DOWN;
    }
    ~HeadlessGui() { ImGui::DestroyContext(context); }
    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

    ImGuiIO& Io() { return ImGui::GetIO(); }
    // Mouse position in GUI coordinates (y from the top).
    void SetMouse(float x, float y) { Io().MousePos = ImVec2(x, y); }
    void SetButton(int button, bool down) { Io().MouseDown[button] = down; }
    void SetKey(int glfwKey, bool down) { Io().KeysDown[glfwKey] = down; }

    void NewFrame() { ImGui::NewFrame(); }
    void EndFrame() { ImGui::Render(); }

private:
    ImGuiContext* context;
};
