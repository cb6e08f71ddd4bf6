// The "Shaders" window, from the picture to the code: the programs the current scene drew in this frame, in the
// order they first drew, each with one line on what it draws here, its number of draws, its stage files (each
// a button that opens the file's source window) and, while its node is open, its active uniforms with the
// values the program holds now. Hidden at start ("Shaders" in the "Scene" window, "--set Shaders=on"); while
// hidden it costs one flag test per draw call.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/source_window.hpp"
#include "core/scene.hpp"
#include "render/shader_program_table.hpp"

class ShadersWindow {
public:
    bool visible = false;

    // Before the scene updates and draws: the draws of this frame are counted while the window is shown.
    void BeginFrame();
    // After the scene's draw: the list (when shown) and every open source window. failures: the last reload's.
    void Draw(const Scene* scene, const std::vector<ShaderFailure>& failures);
    // Opens the source window of a shader file (a path as the program table writes it) at line (0: as it was).
    void OpenSource(const std::string& path, int line = 0);
    // The open source window of the file, or nullptr.
    const SourceWindow* FindSource(const std::string& path) const;
    // Asked when the user closes the program: true the first time a source window holds unsaved edits (the
    // windows then say that closing again drops them), false after that or without edits.
    bool HoldCloseForUnsavedEdits();

private:
    void DrawList(const Scene* scene);
    void DrawUniforms(unsigned program);

    std::map<std::string, std::unique_ptr<SourceWindow>> sources;  // by path; a closed one keeps its edits
    bool closeHeld = false;
};
