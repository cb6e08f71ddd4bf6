// The "Camera" window: mouse look, "Steady speed", and a line each for what the steering is doing now: fast
// flight on, or frames so slow that steady speed would help.
#pragma once

// Watches the GUI's frame time for a stretch of slow frames.
class SlowFrameWatch {
public:
    static constexpr float SLOW_FRAME_SECONDS = 0.1f;  // slower than 10 frames per second
    static constexpr float SLOW_STRETCH_SECONDS = 3;   // for this long without a break

    void AddFrame(float seconds);
    bool Slow() const { return slowSeconds >= SLOW_STRETCH_SECONDS; }

private:
    float slowSeconds = 0;  // the time spent in slow frames since the last fast one
};

// Builds the window; fastFlight adds its line. Call once per frame while the scene looks through the camera.
void DrawCameraWindow(bool fastFlight);

// The texts of the two lines, for the tests.
constexpr const char* FAST_FLIGHT_LINE = "Fast flight on (right mouse button)";
constexpr const char* SLOW_FRAMES_LINE = "Under 10 frames/s: try Steady speed";
