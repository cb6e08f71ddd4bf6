// The grass image: gradient noise that the grass programs read as wind strength, shared by the Model scene's
// grass effect and the final scene's animated grass.
#pragma once

#include <vector>

// Fills the IMAGE_SIZE x IMAGE_SIZE image (row-major) with gradient noise mapped to [0, 1]; windTime slides
// the pattern along the rows. byRowsAndColumns works out what depends on the column alone or the row alone once,
// for the same image; off, every pixel is evaluated on its own (the benchmark's reference).
void FillGrassImage(std::vector<float>& image, float windTime, bool byRowsAndColumns = true);
