// Cutting a quoted value to a readable length and keeping it on one line.
#include "text/excerpt.hpp"

#include <cstdio>

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

std::string Escaped(char c) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned char>(c));
    return text;
}

std::string LengthMark(size_t bytes) { return "... (" + std::to_string(bytes) + " bytes)"; }
}  // namespace

std::string Excerpt(const std::string& text, size_t limit) {
    std::string shown;
    size_t used = 0;
    for (; used < text.size(); ++used) {
        const std::string piece = IsControlByte(text[used]) ? Escaped(text[used]) : std::string(1, text[used]);
        if (shown.size() + piece.size() > limit) break;
        shown += piece;
    }
    if (used == text.size()) return shown;
    // A character cut in two would show as a replacement mark: drop its first bytes too.
    while (!shown.empty() && IsContinuationByte(text[used])) {
        shown.pop_back();
        --used;
    }
    return shown + LengthMark(text.size());
}

std::string CutText(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    while (end > 0 && IsContinuationByte(text[end])) --end;
    // The last whole line, unless that would drop most of what fits.
    const size_t lineEnd = text.rfind('\n', end);
    if (lineEnd != std::string::npos && lineEnd > limit / 2) end = lineEnd + 1;
    return text.substr(0, end) + LengthMark(text.size());
}
