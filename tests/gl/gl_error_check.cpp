// Every GL error in a GL test fails that test with the driver's message: the hidden windows of the tests and
// the program's own window (tests that start the Application) are debug contexts reporting here.
#include "support/gl_error_expectations.hpp"

namespace {
const bool checking = [] {
    FailOnGlErrors();
    return true;
}();
}  // namespace
