# The reference-image cases: a name, then the arguments the program runs with (every case also runs with
# --fixed-step and --screenshot). Together they show every program and the main settings, and every view of
# the scenes' "Try" lists is one of them (a unit test checks that), so no view can break unseen. Final-scene
# frames take about a second each on two cores, so those cases run few frames.
# Sourced by golden.sh; CMake reads the names from the lines that start with "golden_case".
golden_case model_grass --scene Model --try "Grass in the wind" --frames 6
golden_case model_tessellation --scene Model --try "Tessellated sphere" --frames 3
golden_case model_toon_fog --scene Model --try "Exploding sphere" --frames 3
golden_case model_bezier --scene Model --try "Bezier shading" --frames 3
golden_case model_grid_fog --scene Model --try "Fog over a grid of copies" --frames 3
golden_case model_shrink --scene Model --try "Shrunken triangles" --frames 3
golden_case model_wireframe --scene Model --try "Wireframe of stacks and slices" --frames 3
golden_case model_culling --scene Model --try "Back faces culled" --frames 3
golden_case model_toon --scene Model --try "Toon bands" --frames 3
golden_case model_torus_cut --scene Model --try "Torus cut open" --frames 3
golden_case noise_marble_mapped --scene Noise --set "Noise Type=Marble" --set Mapping=press --set "Terrace Mode=on" --frames 4
golden_case noise_marble --scene Noise --try "Marble" --frames 3
golden_case noise_wood --scene Noise --try "Wood" --frames 3
golden_case noise_turbulence_terraces --scene Noise --try "Turbulence terraces" --frames 4
golden_case noise_smoothing --scene Noise --try "Smooth lattice steps" --frames 3
golden_case noise_octaves --scene Noise --try "Octaves of detail" --frames 3
golden_case curve_hermite --scene Curve --try "Hermite with its tangents" --frames 3
golden_case curve_points --scene Curve --try "Catmull-Rom loop" --frames 3
golden_case curve_straight_pieces --scene Curve --try "Straight pieces" --frames 3
golden_case shadow_light_above --scene Shadow --try "Light above the shapes" --frames 3
golden_case shadow_light_map --scene Shadow --try "What the light sees" --frames 3
golden_case shadow_light_mode --scene Shadow --try "Through the light's eyes" --frames 3
golden_case shadow_frustum --scene Shadow --try "The light's frustum" --frames 3
golden_case shadow_coarse_map --scene Shadow --try "Coarse shadow map" --frames 3
golden_case shadow_backlight --scene Shadow --try "Backlight" --frames 3
golden_case shadow_open_border --scene Shadow --try "Open border" --frames 3
golden_case shadow_16_bit_depth --scene Shadow --try "16-bit depth" --frames 3
golden_case shadow_acne --scene Shadow --try "Shadow acne and depth bias" --frames 3
golden_case final_start --scene Final --frames 2
golden_case final_coaster --scene Final --set Toon=on --set Rollercoaster=on --set "Show Points=on" --frames 3
golden_case final_ride --scene Final --try "Ride the coaster" --frames 3
golden_case final_night --scene Final --try "Night over the lake" --fps 1 --frames 5
golden_case final_edit_track --scene Final --try "Edit the track" --frames 2
golden_case final_toon_fog --scene Final --try "Toon and fog" --frames 2
golden_case final_coaster_shadows --scene Final --try "Coaster shadows" --frames 2
golden_case final_detail_levels --scene Final --try "Detail by distance" --frames 2
