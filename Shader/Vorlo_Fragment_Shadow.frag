#version 450 core
// Shadow program, fragment stage: a surface lit from the light's position where the shadow map sees no
// occluder nearer the light, with soft filtered edges; three cases kept apart at a glance:
//   lit               sky ambient + direct light (its brightness follows the normal),
//   in shadow         sky ambient only, so the surface's own shape still shows,
//   outside the view  "Border": a dim version of the shadow tone; "Open": lit as if nothing hid it.
// Faces turned away from the light are in their own shade by their normal alone: the map holds their own
// depth, and testing a surface against itself is what makes acne. An optional backlight shines along the
// light's axis from the opposite side, unshadowed. The light marker is a flat, unshadowed colour.
// The floor and the wall are single planes, so the map holds their own depth where the light falls on them:
// with "shaderBias" off they are tested against themselves, and only the shadow pass's polygon offset keeps
// them from shadowing themselves (shadow acne).

in FragmentData {
    vec3 normal;
    vec3 toLight;       // toward the light's position
    vec4 lightClip;
    flat int seenFromLight;
    flat int turnedAway;   // the triangle faces away from the light, whatever its smoothed normals say
} fs_in;

// Depth as seen from the light, read as a plain value: the texture has no compare mode, so the comparison
// and its filtering are done here. Its border depth (0 "Border" or 1 "Open") is what lies outside the map.
layout(binding = 0) uniform sampler2D depthMap;

uniform vec4 color;
uniform vec3 light;      // unit vector along the light's axis, toward the light (the backlight's axis)
uniform int islight;
uniform int backlight;
// 1: each tap adds the slope-scaled bias below. 0: the raw depth is compared with the stored one, so only the
// shadow pass's polygon offset keeps a lit surface from shadowing itself. The map stores each texel's depth
// at its centre; the surface between centres lies a little nearer or farther, and where it lies farther it
// finds "itself" in front of itself: stripes and moire of false shadow, called shadow acne.
uniform int shaderBias;

out vec4 FragColor;

// Sky ambient: brighter for surfaces facing up and toward the start camera, so faces of different
// orientation differ even where no direct light reaches them.
const vec3 SKY_DIRECTION = normalize(vec3(0.3, 1.0, 0.6));
const float AMBIENT_DARK = 0.12;    // a surface facing straight away from the sky
const float AMBIENT_BRIGHT = 0.32;  // one facing it
// Ambient plus direct light stays below 1, so a white surface lit head-on is not clipped to pure white.
const float DIRECT_STRENGTH = 0.6;
// Wrapped diffuse on the lit side: surfaces the light only grazes (the floor under a level light) are still
// visibly lit and can show shadows. Past the terminator that light fades out within a few degrees.
const float WRAP = 0.5;
const float TERMINATOR_FADE = 0.15;
// "Border": what the light cannot see, darker than its shadow and a little cold, a tone of its own.
const vec3 OUTSIDE_VIEW_TINT = vec3(0.3, 0.36, 0.5);
const float BACKLIGHT_STRENGTH = 0.6;

// Soft edges: the share of lit taps of a Poisson disk, turned by a different angle at every pixel, so the
// steps of a small map's texels and of a fixed kernel become a fine grain instead of bands. The disk's
// radius in texels grows with the map size, so its width on the map (and in the world) stays about the
// same from 1024 up; smaller maps keep a radius of one texel, wide on the map already. (Bilinear weighting
// of four gathered texels per tap looked smoother but cost three times as much here.)
const float FILTER_RADIUS_DIVISOR = 1024.0;
const int TAPS = 8;
const vec2 POISSON_DISK[TAPS] = vec2[](
    vec2(-0.613, 0.617), vec2(0.170, -0.040), vec2(-0.299, -0.791), vec2(0.645, 0.493),
    vec2(-0.651, -0.115), vec2(0.421, -0.628), vec2(-0.064, 0.967), vec2(0.952, -0.143));
const float DEPTH_BIAS = 2e-5;   // about one step of a 16-bit map

// Depth change of the receiving surface per unit of map coordinates, from its screen-space derivatives.
vec2 ReceiverDepthGradient(vec3 mapCoord)
{
    vec3 dx = dFdx(mapCoord);
    vec3 dy = dFdy(mapCoord);
    float det = dx.x * dy.y - dx.y * dy.x;
    if (abs(det) < 1e-20)
        return vec2(0.0);
    return vec2(dy.y * dx.z - dx.y * dy.z, dx.x * dy.z - dy.x * dx.z) / det;
}

// Slope-scaled bias for a tap `offset` away in the map: how far the surface's own depth can change between
// this fragment and the texel centres the tap compares with (the offset plus up to one texel). A surface
// turned toward the light then never shadows itself, however steeply the light grazes it.
float SlopeBias(vec2 gradient, vec2 offset, vec2 size)
{
    return dot(abs(gradient), abs(offset) + 1.0 / size);
}

// Share of the filter that sees no occluder nearer the light than this fragment: 1 lit, 0 shadowed.
float Visibility(vec3 mapCoord, vec2 gradient)
{
    vec2 size = vec2(textureSize(depthMap, 0));
    float radius = max(size.x / FILTER_RADIUS_DIVISOR, 1.0) / size.x;
    // A per-pixel rotation of the disk turns the pattern of a fixed kernel into fine grain.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    float angle = 6.28318 * noise;
    mat2 rotation = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * radius;
    // Beyond the far plane nothing was recorded; only occluders in the map can shadow it.
    float depth = min(mapCoord.z, 1.0);

    float lit = 0.0;
    for (int i = 0; i < TAPS; ++i) {
        vec2 offset = rotation * POISSON_DISK[i];
        float stored = textureLod(depthMap, mapCoord.xy + offset, 0.0).r;
        float compared = shaderBias == 1 ? depth - SlopeBias(gradient, offset, size) - DEPTH_BIAS : depth;
        lit += step(compared, stored);
    }
    return lit / float(TAPS);
}

vec3 Unit(vec3 v, vec3 fallback)
{
    float lengthSquared = dot(v, v);
    return lengthSquared < 1e-12 ? fallback : v * inversesqrt(lengthSquared);
}

// Direct light by the normal alone: wrapped on the lit side, a short fade into the own shade.
float Diffuse(float facing)
{
    float atTerminator = WRAP / (1.0 + WRAP);
    if (facing >= 0.0)
        return (facing + WRAP) / (1.0 + WRAP);
    return atTerminator * max(1.0 + facing / TERMINATOR_FADE, 0.0);
}

void main()
{
    if (islight == 1) {
        FragColor = color;
        return;
    }
    vec3 mapCoord = fs_in.lightClip.xyz / fs_in.lightClip.w * 0.5 + 0.5;   // map coordinates, depth
    vec2 gradient = ReceiverDepthGradient(mapCoord);   // derivatives: before any branch on the fragment
    vec3 toLight = Unit(fs_in.toLight, vec3(0.0));
    vec3 normal = Unit(fs_in.normal, toLight);
    float ambient = mix(AMBIENT_DARK, AMBIENT_BRIGHT, 0.5 + 0.5 * dot(normal, SKY_DIRECTION));
    float facing = dot(normal, toLight);
    float direct = Diffuse(facing);
    float back = backlight == 1 ? BACKLIGHT_STRENGTH * max(-dot(normal, light), 0.0) : 0.0;

    if (fs_in.seenFromLight == 0) {
        // Behind the light, before its near plane or off its sides: outside its view.
        bool outsideView = fs_in.lightClip.w <= 0.0 || mapCoord.z < 0.0 || any(lessThan(mapCoord.xy, vec2(0.0)))
                           || any(greaterThan(mapCoord.xy, vec2(1.0)));
        if (outsideView) {
            bool open = textureLod(depthMap, vec2(-1.0), 0.0).r > 0.5;   // the border depth
            if (!open) {
                FragColor = vec4(color.rgb * (OUTSIDE_VIEW_TINT * ambient + back), color.a);
                return;
            }
        } else if (facing > 0.0 && fs_in.turnedAway == 0) {
            direct *= Visibility(mapCoord, gradient);
        }
    }
    FragColor = vec4(color.rgb * min(ambient + DIRECT_STRENGTH * direct + back, 1.0), color.a);
}
