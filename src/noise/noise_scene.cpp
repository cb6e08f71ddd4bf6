// TEMPORARY placeholder until the scene is built.
#include "noise/noise_scene.hpp"

NoiseScene noiseScene;

void NoiseScene::Update() {}
void NoiseScene::Draw() {}
