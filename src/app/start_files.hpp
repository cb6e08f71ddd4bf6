// The saved work named on the command line ("--track", "--curves"): read whole before the window opens by the
// scene each option belongs to, given to it once its resources exist (Scene::ReadStartFile, ApplyStartFile).
#pragma once

#include <string>

#include "app/options.hpp"

// Has every file the options name read. Returns the first file's fault ("track.json: ..."), or an empty string.
std::string ReadStartFiles(const Options& options);

// Gives the scenes what was read, after their resources exist; the panels' file name fields then name the
// files, so a save goes back to where the work came from.
void ApplyStartFiles();

// Exit status when a file named on the command line cannot be used.
constexpr int START_FILE_ERROR_STATUS = 2;
