// Start-up of everything that lives in the GL context, in its fixed order.
#include "app/start_up.hpp"

#include <GL/glew.h>

#include "app/scene_table.hpp"
#include "core/camera.hpp"
#include "curves/renderer_2d.hpp"
#include "geometry/mesh_library.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"

void StartRendering(GLFWwindow* window, int width, int height) {
    shaderPrograms.Reset();
    camera = Camera(window, static_cast<float>(width) / static_cast<float>(height));
    light = Light(window);
    renderer2D = Renderer2D(width, height);
    renderer2D.CreateLineShape();
    renderer2D.CreateTriangleShape();
    renderer2D.CreateEllipseShape();

    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    shaderPrograms.LoadAll();
    camera.Update();
    light.Update();
    CreateSceneGpuResources();  // the Shadow scene's map, then the final scene's targets and track
    for (Mesh& mesh : meshes) mesh.Upload();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}
