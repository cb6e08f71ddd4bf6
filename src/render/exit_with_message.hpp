// The one way the program stops on an error it cannot recover from after start-up.
#pragma once

#include <string>

// Prints text to standard output exactly as given, flushes, and ends the process with status 1.
[[noreturn]] void ExitWithMessage(const std::string& text);
