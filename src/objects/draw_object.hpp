// The one render pass for 3D objects: program, textures, uniforms, fresh upload, one draw, release.
#pragma once

#include <vector>

#include "geometry/mesh.hpp"
#include "objects/render_object.hpp"
#include "render/math.hpp"

// Draws the object with viewProjection sent as "mvpMat" (camera.mvp, light.mvp or light.markerMvp). With
// spans, only those runs of its mesh's index list are drawn; the upload and everything else stay the same.
void DrawObject(RenderObject& object, const Mat4* viewProjection, const std::vector<IndexSpan>* spans = nullptr);

// While a list is set, DrawObject appends each object it is given to it and issues no GL call, so code that
// draws objects can be checked without a context. nullptr returns to drawing.
void RecordObjectDrawsInto(std::vector<RenderObject*>* list);
