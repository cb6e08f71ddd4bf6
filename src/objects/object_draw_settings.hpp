// What DrawObject reads of the scenes that draw objects: each scene writes its part before it draws, so the
// object pass sits below the scenes and includes none of them. What changes from pass to pass is not here: it
// comes with each draw (pass_context.hpp).
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "render/math.hpp"
#include "render/shader_program_table.hpp"

// The Model scene's effect controls, sent to every object program that declares them.
struct ModelDrawSettings {
    Vec3 fogColor{0, 0, 0};
    float fogMin = 0;
    float fogMax = 0;
    float shrinkSize = 0;
    int32_t levelInner = 0;
    int32_t levelOuter = 0;
    bool sphereMode = false;
    float explodeAmount = 0;
};

// The Shadow scene's backlight switch, and whether its fragment stage adds a depth bias of its own.
struct ShadowDrawSettings {
    bool backlight = false;
    bool shaderBias = true;
};

// The final scene's day: the sky-coloured fog of objects that follow the day cycle, whether the ground is
// tinted by its detail level, where the moon stands, and whether the programs work out the eye and the moon
// for every pixel.
struct DayDrawSettings {
    Vec3 fogColor{0, 0, 0};
    float fogMin = 0;
    float fogMax = 0;
    bool showDetailLevels = false;
    Vec3 moonPosition{0, 0, 0};  // where the moon stands (world units), for its glint on the water
    // The eye and the moon are handed to the programs once per draw; set, the programs work them out again for
    // every pixel (or rail piece) that needs them, the way that costs more (the benchmark's reference).
    bool constantsPerPixel = false;
};

// The textures one program samples, given by the scene whose objects use the program. An image is made into a
// fresh texture on unit 0 for each draw (and deleted after it); a depth map is bound to its unit and the
// program's "depthMap" set to that unit.
struct ProgramTextures {
    const std::vector<float>* image = nullptr;  // IMAGE_SIZE x IMAGE_SIZE floats
    bool samplesDepthMap = false;
    GLuint depthMap = 0;
    GLint depthMapUnit = 0;
};

struct ObjectDrawSettings {
    ModelDrawSettings model;
    ShadowDrawSettings shadow;
    DayDrawSettings day;
    ProgramTextures programTextures[PROGRAM_COUNT];

    ProgramTextures& TexturesOf(ProgramId program) { return programTextures[static_cast<unsigned>(program)]; }
    // None for an index beyond the table: the draw then ends at the program table's guard.
    const ProgramTextures& TexturesOf(ProgramId program) const {
        static const ProgramTextures none;
        const unsigned index = static_cast<unsigned>(program);
        return index < PROGRAM_COUNT ? programTextures[index] : none;
    }
};

extern ObjectDrawSettings objectDrawSettings;
