// TEMPORARY placeholder until the scene is built.
#include "mesh_scene/mesh_scene.hpp"

MeshScene meshScene;

void MeshScene::Update() {}
void MeshScene::Draw() {}
