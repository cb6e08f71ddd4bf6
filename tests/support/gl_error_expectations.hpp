// GL errors in the GL tests: each fails the test it happens in, with the driver's message, unless the test
// provokes it on purpose inside an ExpectedGlErrors scope.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/gl_errors.hpp"

inline void FailOnGlErrors() {
    SetGlErrorSink([](const std::string& message) { ADD_FAILURE() << "GL error: " << message; });
}

// While alive, GL errors are kept in `messages` instead of failing the test (a size the driver refuses).
class ExpectedGlErrors {
public:
    ExpectedGlErrors() {
        SetGlErrorSink([this](const std::string& message) { messages.push_back(message); });
    }
    ~ExpectedGlErrors() { FailOnGlErrors(); }
    ExpectedGlErrors(const ExpectedGlErrors&) = delete;
    ExpectedGlErrors& operator=(const ExpectedGlErrors&) = delete;

    std::vector<std::string> messages;
};
