// First-use placement of every GUI window, so a fresh start shows them side by side around the image.
#pragma once

// Gives the window its first-use position and size (an existing imgui.ini still wins), then begins it.
bool BeginPanel(const char* title);
