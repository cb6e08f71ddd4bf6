// GL errors as they happen, for the tests and for checked runs of the program: off unless a sink is set; then
// the context is a debug context, and every error the driver reports (its debug messages as they are raised,
// and whatever glGetError still holds at a check) goes to the sink with its text.
#pragma once

#include <functional>
#include <string>

using GlErrorSink = std::function<void(const std::string& message)>;
// Turns the checks on (an empty sink, the default, turns them off: no debug context, no checks). Safe to
// call from another file's static initialisation.
void SetGlErrorSink(GlErrorSink sink);

// Before the window is made: asks for a debug context when checks are on.
void HintGlErrorChecks();
// Once the context is current and its entry points are loaded: reports errors from then on.
void StartGlErrorChecks();
// Reports what glGetError holds, each error with `where` ("in frame 12").
void CheckGlErrors(const std::string& where);
