// A start-up failure: the system's fixed message, and one more line that tells the user what to do.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

struct StartupError : std::runtime_error {
    StartupError(const std::string& message, std::string hint) : std::runtime_error(message), hint(std::move(hint)) {}
    std::string hint;  // one line, without a newline
};
