// The interface every scene implements: per-frame input/state update, then rendering and its panels.
#pragma once

class Scene {
public:
    // Handles input and updates state; draws nothing.
    virtual void Update() = 0;
    // Renders the scene and builds its GUI panels (called inside the "Scene" window).
    virtual void Draw() = 0;
};
