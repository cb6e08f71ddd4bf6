// TEMPORARY placeholder until the scene is built.
#include "shadows/shadow_scene.hpp"

ShadowScene shadowScene;

void ShadowScene::Update() {}
void ShadowScene::Draw() {}
void ShadowScene::CreateShadowMap() {}
void ShadowScene::BuildObjects() {}
void ShadowScene::DrawLightMap() {}
