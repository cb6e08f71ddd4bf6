// Values quoted in messages: a file name, a field or a typed value can be any length and hold any bytes, and
// a message must stay readable (a long text in a window can also pass what one GUI draw list holds: 65 536
// vertices, four a character).
#pragma once

#include <cstddef>
#include <string>

// A quoted value keeps this many bytes of its start; the rest is replaced by a mark saying how long it was.
constexpr size_t MAX_QUOTED_BYTES = 80;
// A file name in a message keeps more: folders make real paths long.
constexpr size_t MAX_QUOTED_PATH_BYTES = 240;
// A whole message line (a status line under a panel's buttons) keeps this many bytes.
constexpr size_t MAX_MESSAGE_BYTES = 400;
// A text of many lines shown in a window (a compiler's log) keeps this many bytes.
constexpr size_t MAX_SHOWN_TEXT_BYTES = 6000;

// `text` on one line: control bytes written as \xNN, and when longer than `limit`, its start (never cut
// inside a UTF-8 character) followed by "... (N bytes)".
std::string Excerpt(const std::string& text, size_t limit = MAX_QUOTED_BYTES);

// `text` as it is when it fits in `limit` bytes; otherwise its start, ending at a line break where there is
// one near the cut, followed by "... (N bytes)".
std::string CutText(const std::string& text, size_t limit);

// A file name for the start of a message ("curves.json: ...").
inline std::string ShownPath(const std::string& path) { return Excerpt(path, MAX_QUOTED_PATH_BYTES); }
