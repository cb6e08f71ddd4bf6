// A GUI context without a window: what the tests and the benchmarks drive scene code with, frame by frame.
#pragma once

#include <GLFW/glfw3.h>
#include <imgui.h>

// Owns an ImGui context of the window's size, fonts built, no layout file, the GLFW key map; the caller sets the
// inputs and opens and ends the frames.
class HeadlessGuiContext {
public:
    HeadlessGuiContext() {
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
    ~HeadlessGuiContext() { ImGui::DestroyContext(context); }
    HeadlessGuiContext(const HeadlessGuiContext&) = delete;
    HeadlessGuiContext& operator=(const HeadlessGuiContext&) = delete;

    void NewFrame() { ImGui::NewFrame(); }
    void EndFrame() { ImGui::Render(); }

private:
    ImGuiContext* context;
};

// A headless context with one frame open for as long as it lives: code that asks the GUI about focus, hover
// and the mouse runs inside it.
class OpenGuiFrame : public HeadlessGuiContext {
public:
    OpenGuiFrame() { NewFrame(); }
};
