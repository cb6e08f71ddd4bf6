// MT19937 outputs as single-precision unit floats.
#include "noise/unit_float.hpp"

namespace {
// Rounds a 32-bit value to float, then divides by a power of two: 2147483648 gives 0.5.
constexpr float TWO_TO_THE_32 = 4294967296.0f;
}

float UnitFloatFromBits(uint32_t u) {
    return static_cast<float>(u) / TWO_TO_THE_32;
}

float unitFloat(std::mt19937& engine) {
    return UnitFloatFromBits(static_cast<uint32_t>(engine()));
}
