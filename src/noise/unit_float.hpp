// The one random draw of the noise generators: an MT19937 output scaled to [0, 1] in single precision.
#pragma once

#include <cstdint>
#include <random>

// float(u) / 2^32: u is rounded to a float first, so outputs from 2^32 - 128 up give exactly 1.0.
float UnitFloatFromBits(uint32_t u);

// Takes the engine's next 32-bit output.
float unitFloat(std::mt19937& engine);
