// Many objects that share a mesh, a program and an appearance, drawn in one instanced draw.
#pragma once

#include <GL/glew.h>

#include <vector>

#include "geometry/mesh.hpp"
#include "objects/render_object.hpp"

// Each copy's model and normal matrices go to the vertex stage as per-instance attributes (a mat4 each, from
// location 3 and 7), and the program's "instanced" is 1 for the draw; the other uniforms are those of the
// object DrawObject is given.
class InstancedObjects : public MeshDrawer {
public:
    explicit InstancedObjects(const std::vector<RenderObject>& objects);
    // Uploads the mesh afresh (DrawObject releases it) and draws one copy per object.
    void Draw(GLenum primitive, Mesh& mesh) const override;

private:
    std::vector<float> matrices;  // per object: its model matrix, then its normal matrix
};

// True when one instanced draw shows the objects as drawing each would: they share the mesh, the program, the
// primitive and every value DrawObject sends from an object but its two matrices.
bool ShareOneDraw(const std::vector<RenderObject>& objects);
