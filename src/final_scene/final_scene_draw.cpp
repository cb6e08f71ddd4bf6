// Temporary definitions so the library links; replaced by the render passes.
#include "final_scene/final_scene.hpp"

void FinalScene::Draw() {}
void FinalScene::DrawCoaster() {}
void FinalScene::DrawPanel() {}
void FinalScene::DrawPointInfo() {}
