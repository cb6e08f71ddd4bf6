# The reference-image cases: a name, then the arguments the program runs with (every case also runs with
# --fixed-step and --screenshot). Together they show every program and the main settings. Final-scene frames
# take about a second each here, so those cases run few frames.
# Sourced by golden.sh; CMake reads the names from the lines that start with "golden_case".
golden_case model_grass --scene Model --set "Shader Type=Grass" --set "Wind Effect=on" --frames 6
golden_case model_tessellation --scene Model --set "Shader Type=Tessellation" --set "Level Inner=4" --set "Level Outer=3" --set "Sphere Mode=on" --frames 3
golden_case model_toon_fog --scene Model --set Meshes=press --set "Toon Shading=on" --set "Apply Fog=on" --set "Fog Color/Color=0.3,0.5,0.8" --set "Shader Type=Explode" --set amount=0.4 --frames 3
golden_case noise_marble_mapped --scene Noise --set "Noise Type=Marble" --set Mapping=press --set "Terrace Mode=on" --frames 4
golden_case curve_points --scene Curve --set Catmull=press --set Loop=on --frames 3
golden_case shadow_light_map --scene Shadow --set "Light Map=on" --set "Show Frustum=on" --set "Field of View=1.2" --frames 3
golden_case final_start --scene Final --frames 2
golden_case final_coaster --scene Final --set Toon=on --set Rollercoaster=on --set "Show Points=on" --frames 3
golden_case final_night --scene Final --set Fog=on --set "Time Speed=50" --fps 1 --frames 5
