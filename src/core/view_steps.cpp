// A view's poses come after its settings: a scene button among the settings ("Mapping", "Grid Mode",
// "Light above the shapes") puts the camera back at its start.
#include "core/view_steps.hpp"

#include "core/camera.hpp"
#include "render/light.hpp"

namespace {
// The camera and the light keep a pose alike: a place, the angles mouse look turns, and the direction they give.
template <typename Viewer>
void Place(Viewer& viewer, const ViewPose& pose) {
    viewer.position = pose.position;
    viewer.yaw = pose.yaw;
    viewer.pitch = pose.pitch;
    viewer.front = DirectionFromAngles(pose.yaw, pose.pitch);
    viewer.up = {0, 1, 0};
}
}  // namespace

std::vector<ControlSetting> ViewSteps(Scene& scene, const TryView& view) {
    std::vector<ControlSetting> steps = view.settings;
    const std::optional<ViewPose> cameraPose = view.camera, lightPose = view.light;
    const std::optional<Vec3> turn = view.turn;
    if (!cameraPose && !lightPose && !turn) return steps;
    Scene* shown = &scene;
    steps.push_back(ControlStep("the view's camera, light and turn", [=] {
        if (cameraPose) Place(camera, *cameraPose);
        if (lightPose) Place(light, *lightPose);
        if (turn) shown->TurnShownObject(*turn);
    }));
    return steps;
}

