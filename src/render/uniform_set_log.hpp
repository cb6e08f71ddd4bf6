// Which uniform names the system sets on which program, whether the program has them or not: a test seam for
// the uniform contract test, off unless a test turns it on.
#pragma once

#include <GL/glew.h>

#include <map>
#include <set>
#include <string>

struct UniformSetLog {
    bool recording = false;
    std::map<GLuint, std::set<std::string>> names;
    void Note(GLuint program, const char* name) {
        if (recording) names[program].insert(name);
    }
};

extern UniformSetLog uniformSets;
