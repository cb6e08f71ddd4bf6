// The GUI's window layout file, "imgui.ini" in the working directory: read here, before the GUI would read it
// itself, and only when it is a regular file of a sane size.
#pragma once

#include <cstddef>
#include <string>

// A layout of this program's windows takes about 1.5 KB; the GUI looks each window of the file up in a list, so
// a file of many thousand windows takes minutes to load.
constexpr size_t MAX_LAYOUT_FILE_BYTES = 64 * 1024;

// Loads the layout file `path` into the current GUI context and returns an empty string, or leaves the layout
// as the program places it, stops the GUI from reading or writing the file, and returns the line that says
// why ("imgui.ini: is not a regular file; ..."). A missing file is no fault: the GUI writes one later. A pipe
// or a device is never opened for longer than it takes to see what it is. A null path (no layout file) does
// nothing.
std::string LoadLayoutFile(const char* path);
