// Which programs of the table drew in the frame so far, in the order they first drew, and how many draws each
// made: what the "Shaders" window lists. Off unless that window is shown, so a hidden window costs a flag test
// per draw.
#pragma once

#include <vector>

struct ProgramDraws {
    unsigned program;  // index in the program table
    int draws;
};

class ProgramDrawLog {
public:
    bool recording = false;

    // Every draw call of the system calls this right before it draws; it notes the program in use.
    void NoteDraw() {
        if (recording) NoteCurrentProgram();
    }
    // Forgets the frame before: called once at the start of every frame.
    void StartFrame() { frame.clear(); }
    const std::vector<ProgramDraws>& Frame() const { return frame; }

private:
    void NoteCurrentProgram();
    std::vector<ProgramDraws> frame;
};

extern ProgramDrawLog programDraws;
