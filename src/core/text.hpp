// Text comparisons shared by the option parser, the scene table and the scripted settings.
#pragma once

#include <cctype>
#include <string>

// True when a and b hold the same letters, whatever their case ("noise", "NOISE" and "Noise" are the same).
inline bool SameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}
