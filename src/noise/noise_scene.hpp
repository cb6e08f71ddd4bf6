// The "Noise" scene: a CPU noise image shown flat or as a height-mapped terrain.
#pragma once

#include "app/scene.hpp"

class NoiseScene : public Scene {
public:
    void Update() override;
    void Draw() override;
};

extern NoiseScene noiseScene;
