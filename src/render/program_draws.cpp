// The draws of a frame, by program of the table; a program outside it (the light's lines) is not listed.
#include "render/program_draws.hpp"

#include <GL/glew.h>

#include "render/shader_program_table.hpp"

ProgramDrawLog programDraws;

void ProgramDrawLog::NoteCurrentProgram() {
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    const std::vector<GLuint>& programs = shaderPrograms.Programs();
    for (unsigned index = 0; index < programs.size(); ++index) {
        if (programs[index] != static_cast<GLuint>(current)) continue;
        for (ProgramDraws& entry : frame)
            if (entry.program == index) {
                ++entry.draws;
                return;
            }
        frame.push_back({index, 1});
        return;
    }
}
