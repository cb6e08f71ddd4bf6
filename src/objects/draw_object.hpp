// The one render pass for 3D objects: program, textures, uniforms, fresh upload, one draw, release.
#pragma once

#include <vector>

#include "geometry/mesh.hpp"
#include "objects/pass_context.hpp"
#include "objects/render_object.hpp"
#include "render/math.hpp"

// Draws the object with viewProjection sent as "mvpMat" (camera.mvp, light.mvp or light.markerMvp), in the pass
// `pass` (sent as "depthPass", "sea" and "fromLight"). With a drawer, the drawer draws its mesh (runs of a kept
// copy, many instances) instead of a fresh upload and one draw of the whole mesh; everything else stays the same.
void DrawObject(RenderObject& object, const Mat4* viewProjection, const PassContext& pass,
                const MeshDrawer* drawer = nullptr);

// While a list is set, DrawObject appends each object it is given to it and issues no GL call, so code that
// draws objects can be checked without a context. nullptr returns to drawing.
void RecordObjectDrawsInto(std::vector<RenderObject*>* list);

// Uniforms the object pass sends to every object program, as the interface orders, although no stage of the
// system reads them: a stage may start to read them at any time. Everything else a program is sent, one of its
// stages reads (the uniform contract test holds both ways).
constexpr const char* SENT_BUT_UNREAD_UNIFORMS[] = {"depth", "mesh"};
