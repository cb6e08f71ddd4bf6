// Printing the last words and leaving with status 1.
#include "render/exit_with_message.hpp"

#include <cstdio>
#include <cstdlib>

void ExitWithMessage(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    std::exit(1);
}
