// The program's GL objects and the GL state its first frame starts from, made in the one order the rest of the
// system relies on. The program calls this once its window and context exist; the GL tests call it on a
// window of their own, so that they start from what the program starts from.
#pragma once

#include <GLFW/glfw3.h>

// Programs, camera, light and its line program, the 2D shapes, the blend and clear state, every scene's GPU
// resources (the shadow map, the final scene's targets) and the meshes' buffers; then the default framebuffer, filled polygons and the depth
// test every frame starts with.
void StartRendering(GLFWwindow* window, int width, int height);
