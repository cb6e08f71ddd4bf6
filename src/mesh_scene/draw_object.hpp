// The one render pass for 3D objects: program, textures, uniforms, fresh upload, one draw, release.
#pragma once

#include "mesh_scene/render_object.hpp"
#include "render/math.hpp"

// Draws the object with viewProjection sent as "mvpMat" (camera.mvp, light.mvp or light.markerMvp).
void DrawObject(RenderObject& object, const Mat4* viewProjection);
