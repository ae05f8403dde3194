/*
 * Holds GLSL source in pieces that must be joined before compiling: `header` first, then the
 * macros that a piece's #if lines test, then the piece itself. gradeFragment also needs
 * `smoothing` ahead of it, because it calls Smoothed. The lamp pair paints pools of light that
 * litFragment samples; lit, sky and flat stages make up the world's picture; brightFragment and
 * blurFragment draw a glow from it, and gradeFragment joins the two for the screen, where outlines
 * follow. The `out` names and types of a vertex stage must match the `in` ones of its fragment
 * stage, or the program does not link.
 */
#pragma once

// The renderer's GLSL ES 3.0 programs. Lighting is done in linear light; the world is drawn into an sRGB target, and
// the grading pass encodes the picture for the screen, where the interface is drawn in sRGB as designed.

namespace ink::shaders {

// The text starts with #version straight after the opening bracket, since GLSL ES 3.0 accepts not
// even a line break before it. Fragment stages have no default precision for floats, and highp in
// both stages lets them share a uniform. Both conversions work out the two curves and let step
// pick one per channel: 0.02 takes the straight part and becomes 0.00155, 0.5 takes the power and
// becomes about 0.214. ToSrgb clamps first, so light above 1 is lost there, and exposure has to be
// applied before it. ToLinear does not clamp, and its power is undefined for inputs below -0.055.
inline constexpr const char* header = R"(#version 300 es
precision highp float;
precision highp int;
vec3 ToLinear(vec3 c) { return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c)); }
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
)";

/// Meshes, one instance for each copy. A static batch is one instance of the identity.
inline constexpr const char* litVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in float glow;
layout(location = 5) in vec4 model0;
layout(location = 6) in vec4 model1;
layout(location = 7) in vec4 model2;
layout(location = 8) in vec4 model3;
layout(location = 9) in vec4 tint;
layout(location = 10) in vec4 look;  // emission, plain

uniform mat4 viewProjection;
// The same in every program made from this, so that a depth drawn first meets the colour's exactly.
invariant gl_Position;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 surfaceUv;
out vec4 surfaceColor;
out float surfaceGlow;

void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(model) * normal;
    surfaceUv = uv;
    vec4 own = look.y > 0.5 ? vec4(1.0) : color;
    surfaceColor = vec4(ToLinear(own.rgb) * ToLinear(tint.rgb), own.a * tint.a);
    surfaceGlow = max(glow, look.x);
    gl_Position = viewProjection * world;
}
)";

/// Made in variants, each for one kind of draw, since a software rasteriser pays for every branch on every pixel:
/// ROOMS is how many interiors each pixel is tested against (-1 when the draw lies wholly in one, 0 when in none),
/// and PICTURE is 0 for a draw in plain colours.
inline constexpr const char* litFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 surfaceUv;
in vec4 surfaceColor;
in float surfaceGlow;

uniform sampler2D picture;
uniform vec3 sunDirection;  // towards the light
uniform vec3 sunColor;
uniform vec3 moonDirection;
uniform vec3 moonColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
uniform vec3 interiorLight;
#if ROOMS > 0
uniform int interiorCount;  // those that the present draw may reach
uniform vec3 interiorMin[ROOMS];
uniform vec3 interiorMax[ROOMS];
#endif
uniform sampler2D lamps;   // those outside on the left half, those inside on the right
uniform vec4 lampArea;     // x and z of a half's corner, and 1 / its size
uniform float lampWeight;  // lamps count for more at night
uniform vec3 cameraPosition;
uniform vec3 fogColor;
uniform float fogDensity;
out vec4 fragment;

float Wrapped(vec3 n, vec3 l) { return max((dot(n, l) + 0.25) / 1.25, 0.0); }

void main() {
#if PICTURE
    vec4 albedo = surfaceColor * texture(picture, surfaceUv);
#else
    vec4 albedo = surfaceColor;
#endif
    vec3 n = normalize(worldNormal);
    if (!gl_FrontFacing) n = -n;
#if ROOMS < 0
    const bool inside = true;
#elif ROOMS == 0
    const bool inside = false;
#else
    bool inside = false;
    for (int i = 0; i < ROOMS; ++i) {
        if (i < interiorCount && all(greaterThanEqual(worldPosition, interiorMin[i])) &&
            all(lessThanEqual(worldPosition, interiorMax[i])))
            inside = true;
    }
#endif
    float up = n.y * 0.5 + 0.5;
    vec3 ambient = mix(groundAmbient, skyAmbient, up);
    vec3 direct = sunColor * Wrapped(n, sunDirection) + moonColor * Wrapped(n, moonDirection);
    // Each half ends at its edge, as a picture of its own would; the texel's half is that of 256 texels.
    vec2 lampUv = clamp((worldPosition.xz - lampArea.xy) * lampArea.zw, 0.5 / 256.0, 1.0 - 0.5 / 256.0);
    lampUv.x = (lampUv.x + (inside ? 1.0 : 0.0)) * 0.5;
    vec3 pool = texture(lamps, lampUv).rgb;
    if (inside) {
        // Under a roof the sky reaches in only through the windows.
        // The ceiling lights it evenly from above and a little from the front, so that faces stay apart.
        float key = Wrapped(n, normalize(vec3(-0.3, 0.9, -0.35)));
        ambient = interiorLight * (0.55 + 0.45 * key) * mix(0.8, 1.0, up) + ambient * 0.25;
        direct *= 0.2;
    }
    pool *= 4.0 * lampWeight * mix(0.55, 1.0, max(n.y, 0.0));
    vec3 lit = albedo.rgb * (ambient + direct + pool);
    lit = mix(lit, albedo.rgb, clamp(surfaceGlow, 0.0, 1.0));
    float haze = 1.0 - exp(-distance(worldPosition, cameraPosition) * fogDensity);
    fragment = vec4(mix(lit, fogColor, haze), albedo.a);
}
)";

/// What an outline goes round: red is the whole shape, green its visible part.
inline constexpr const char* maskFragment = R"(
out vec4 fragment;
void main() { fragment = vec4(1.0); }
)";

/// The sky follows the day: a zenith, a horizon and the ground seen below it, with a soft sun.
inline constexpr const char* skyVertex = R"(
uniform mat4 inverseViewProjection;
out vec3 direction;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vec4 far = inverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 near = inverseViewProjection * vec4(corner, -1.0, 1.0);
    direction = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// `direction` arrives interpolated and not of unit length, hence the normalize. Above the horizon
// the power of 0.6 brings the zenith in early: at d.y 0.25 it already has 44 percent. Below, the
// ground colour is complete at d.y -1/6. sunDirection must have unit length, or the high powers
// explode. The power of 600 makes the disc and that of 12 the halo: 10 degrees off the sun the
// first adds about 0.0006 of sunGlow, the second still 0.29. Stars hashes cells 1/120 wide and
// leaves about 95 percent of them empty; the stars fade in between d.y 0.04 and 0.3.
inline constexpr const char* skyFragment = R"(
in vec3 direction;
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 ground;
uniform vec3 sunDirection;
uniform vec3 sunGlow;
uniform float starlight;  // 0 by day, 1 at night
out vec4 fragment;

float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }

/// Fixed to directions, each a soft dot, so that they stay still and steady while the view turns.
float Stars(vec3 d) {
    vec3 cell = floor(d * 120.0);
    if (Hash(cell) < 0.95) return 0.0;
    vec3 centre = normalize((cell + 0.2 + 0.6 * vec3(Hash(cell + 1.3), Hash(cell + 2.7), Hash(cell + 4.1))) / 120.0);
    return smoothstep(0.0035, 0.0, distance(d, centre)) * (0.4 + 0.6 * Hash(cell + 7.9));
}

void main() {
    vec3 d = normalize(direction);
    vec3 sky = mix(horizon, zenith, pow(clamp(d.y, 0.0, 1.0), 0.6));
    vec3 below = mix(horizon, ground, clamp(-d.y * 6.0, 0.0, 1.0));
    vec3 c = d.y >= 0.0 ? sky : below;
    float toSun = max(dot(d, sunDirection), 0.0);
    c += sunGlow * (pow(toSun, 600.0) * 6.0 + pow(toSun, 12.0) * 0.35);
    if (starlight > 0.0 && d.y > 0.04) c += vec3(0.8, 0.85, 1.0) * Stars(d) * starlight * smoothstep(0.04, 0.3, d.y);
    fragment = vec4(c, 1.0);
}
)";

/// Flat shapes: the interface, sprites, labels, particles and contact shadows (see DrawList::Vertex). LINEAR_OUTPUT
/// is 1 for the world's linear target and 0 for the screen, which is sRGB; STORED_SAMPLES, that pictures give their
/// values as stored, in sRGB.
inline constexpr const char* flatVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 box;
layout(location = 4) in vec4 edge;
uniform mat4 viewProjection;
out vec2 shapeUv;
out vec4 shapeColor;
out vec4 shapeBox;
out vec4 shapeEdge;
void main() {
    shapeUv = uv;
    shapeColor = color;
    shapeBox = box;
    shapeEdge = edge;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// shapeEdge.w picks the use: 0 is a plain shape, 1 multiplies by the picture, 2 takes the
// picture's alpha as a field and cuts it at shapeEdge.x. For the other uses x is the corner
// radius, y the least softness and z a border width, where 0 fills the shape. shapeBox holds the
// position from the centre and the half size; d is negative inside. With half size 50 by 20 and
// radius 8, the point (50, 0) gives q (8, -12) and d 0, so half coverage; the centre gives d -20
// and is full, or empty when a 2 wide border is asked for. fwidth keeps edges about a pixel soft
// at any scale.
inline constexpr const char* flatFragment = R"(
in vec2 shapeUv;
in vec4 shapeColor;
in vec4 shapeBox;
in vec4 shapeEdge;
uniform sampler2D picture;
out vec4 fragment;
void main() {
    int use = int(shapeEdge.w + 0.5);
    vec4 c = shapeColor;
#if LINEAR_OUTPUT
    c.rgb = ToLinear(c.rgb);
#endif
    // Read once for both uses: a software rasteriser reads it in every branch, taken or not.
    vec4 t = texture(picture, shapeUv);
    float coverage = 1.0;
    if (use == 2) {
        float field = t.a;
        float w = max(fwidth(field) * 0.75, 0.002);
        coverage = smoothstep(shapeEdge.x - w, shapeEdge.x + w, field);
    } else {
        if (use == 1) {
#if !LINEAR_OUTPUT && !STORED_SAMPLES
            t.rgb = ToSrgb(t.rgb);
#endif
            c *= t;
        }
        float r = shapeEdge.x;
        vec2 q = abs(shapeBox.xy) - shapeBox.zw + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        float soft = max(shapeEdge.y, max(fwidth(d), 1e-5));
        coverage = clamp(0.5 - d / soft, 0.0, 1.0);
        if (shapeEdge.z > 0.0) coverage *= clamp(0.5 + (d + shapeEdge.z) / soft, 0.0, 1.0);
    }
    c.a *= coverage;
    if (c.a <= 0.002) discard;
    fragment = c;
}
)";

/// Lamps seen from above, as pools of light on the ground.
inline constexpr const char* lampVertex = R"(
layout(location = 0) in vec2 corner;
layout(location = 1) in vec4 lamp;       // x, z, radius
layout(location = 2) in vec3 lampColor;  // already scaled down to leave room for overlaps
uniform vec4 area;  // the map's corner in x and z, and 1 / its size
out vec2 offset;
out vec3 color;
void main() {
    offset = corner;
    color = lampColor;
    vec2 ground = lamp.xy + corner * lamp.z;
    gl_Position = vec4((ground - area.xy) * area.zw * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* lampFragment = R"(
in vec2 offset;
in vec3 color;
out vec4 fragment;
void main() {
    float d = clamp(1.0 - dot(offset, offset), 0.0, 1.0);
    fragment = vec4(color * d * d, 1.0);
}
)";

// Needs no vertex buffer, just a draw of three vertices: gl_VertexID 0, 1 and 2 give the corners
// (-1, -1), (3, -1) and (-1, 3). That one triangle covers the whole screen, and clipping cuts off
// the rest, so there is no diagonal seam as between two triangles. screenUv runs to 2 at the far
// corners, which makes it exactly 0 to 1 over the visible part, with 0 at the bottom left as in
// OpenGL's textures. Depth lies in the middle of the range here, while skyVertex uses the same
// corners at the far plane.
inline constexpr const char* fullScreenVertex = R"(
out vec2 screenUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    screenUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

/// Softens stair-stepped edges along their direction, judged by brightness. With STORED_SAMPLES the source gives its
/// values as stored, in sRGB, and the edges are blended there; otherwise it gives them in linear light.
inline constexpr const char* smoothing = R"(
#if STORED_SAMPLES
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
#else
// Brightness as the eye judges it; a square root is close enough to the sRGB curve here, and cheap.
float Luma(vec3 c) { return sqrt(dot(c, vec3(0.299, 0.587, 0.114))); }
#endif
vec3 Smoothed(sampler2D source, vec2 uv, vec2 texel) {
    vec3 centre = texture(source, uv).rgb;
    vec3 nw = texture(source, uv + vec2(-1.0, -1.0) * texel).rgb;
    vec3 ne = texture(source, uv + vec2(1.0, -1.0) * texel).rgb;
    vec3 sw = texture(source, uv + vec2(-1.0, 1.0) * texel).rgb;
    vec3 se = texture(source, uv + vec2(1.0, 1.0) * texel).rgb;
    float lc = Luma(centre), lnw = Luma(nw), lne = Luma(ne), lsw = Luma(sw), lse = Luma(se);
    float lo = min(lc, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lc, max(max(lnw, lne), max(lsw, lse)));
    if (hi - lo < max(0.05, hi * 0.125)) return centre;
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 0.0078125);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * texel;
    vec3 a = 0.5 * (texture(source, uv - dir / 6.0).rgb + texture(source, uv + dir / 6.0).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(source, uv - dir * 0.5).rgb + texture(source, uv + dir * 0.5).rgb);
    float lb = Luma(b);
    return (lb < lo || lb > hi) ? a : b;
}
)";

/// Grades the world picture and encodes it for the screen.
inline constexpr const char* gradeFragment = R"(
in vec2 screenUv;
uniform sampler2D world;
uniform sampler2D glow;
uniform vec2 texel;
uniform bool smoothEdges;
uniform float exposure;  // a factor
uniform float contrast;
uniform float saturation;
uniform vec3 tint;
uniform float vignette;
uniform float bloom;
out vec4 fragment;
void main() {
    vec3 c = smoothEdges ? Smoothed(world, screenUv, texel) : texture(world, screenUv).rgb;
#if STORED_SAMPLES
    c = ToLinear(c);
#endif
    c += texture(glow, screenUv).rgb * bloom;
    c *= exposure * tint;
    vec3 s = ToSrgb(c);
    // The house look: a gentle S-curve and a little more colour, before the profile's own grade.
    s = mix(s, s * s * (3.0 - 2.0 * s), 0.3);
    float grey = dot(s, vec3(0.299, 0.587, 0.114));
    s = mix(vec3(grey), s, saturation * 1.1);
    s = (s - 0.5) * contrast + 0.5;
    vec2 fromCentre = screenUv - 0.5;
    s *= 1.0 - vignette * smoothstep(0.2, 0.75, dot(fromCentre, fromCentre) * 2.0);
    fragment = vec4(clamp(s, 0.0, 1.0), 1.0);
}
)";

/// The bright parts, a quarter of the size, for bloom.
inline constexpr const char* brightFragment = R"(
in vec2 screenUv;
uniform sampler2D world;
uniform vec2 texel;
out vec4 fragment;
void main() {
    vec3 c = 0.25 * (texture(world, screenUv + texel * vec2(-1.0, -1.0)).rgb +
                     texture(world, screenUv + texel * vec2(1.0, -1.0)).rgb +
                     texture(world, screenUv + texel * vec2(-1.0, 1.0)).rgb +
                     texture(world, screenUv + texel * vec2(1.0, 1.0)).rgb);
    float l = max(c.r, max(c.g, c.b));
    fragment = vec4(c * smoothstep(0.6, 1.0, l), 1.0);
}
)";

inline constexpr const char* blurFragment = R"(
in vec2 screenUv;
uniform sampler2D source;
uniform vec2 step;  // one texel along the blur
out vec4 fragment;
void main() {
    vec3 c = texture(source, screenUv).rgb * 0.227;
    c += (texture(source, screenUv + step * 1.385).rgb + texture(source, screenUv - step * 1.385).rgb) * 0.316;
    c += (texture(source, screenUv + step * 3.231).rgb + texture(source, screenUv - step * 3.231).rgb) * 0.070;
    fragment = vec4(c, 1.0);
}
)";

/// Draws one outline from its mask, over the graded picture.
inline constexpr const char* outlineFragment = R"(
uniform sampler2D mask;
uniform vec2 screenSize;  // of the picture being drawn into
uniform vec4 lineColor;   // sRGB
uniform float width;      // pixels
uniform int mode;         // OutlineMode
out vec4 fragment;

float Shape(vec4 m) {
    if (mode == 1) return m.g;                         // the visible part
    if (mode == 2) return clamp(m.r - m.g, 0.0, 1.0);  // the hidden part
    return m.r;
}

void main() {
    vec2 uv = gl_FragCoord.xy / screenSize;
    vec4 here = texture(mask, uv);
    float hidden = clamp(here.r - here.g, 0.0, 1.0);
    float fill = (mode == 3 || mode == 4) ? hidden * 0.55 : 0.0;
    float line = 0.0;
    if (mode != 4) {
        float steps = clamp(ceil(width / 1.5), 1.0, 8.0);
        for (int i = 0; i < 16; ++i) {
            float angle = float(i) * 0.39269908;
            vec2 dir = vec2(cos(angle), sin(angle));
            for (float s = 1.0; s <= steps; s += 1.0) {
                float r = width * s / steps;
                line = max(line, Shape(texture(mask, uv + dir * r / screenSize)));
            }
        }
        line *= 1.0 - here.r;
    }
    float a = max(line, fill) * lineColor.a;
    if (a <= 0.002) discard;
    fragment = vec4(lineColor.rgb, a);
}
)";

// Passes colour and alpha through without converting them, so any change between sRGB and linear
// light comes from the formats of the texture and the target. The source is stretched over the
// whole viewport whatever its size, and its filter setting decides how it is scaled.
inline constexpr const char* copyFragment = R"(
in vec2 screenUv;
uniform sampler2D source;
out vec4 fragment;
void main() { fragment = texture(source, screenUv); }
)";

}  // namespace ink::shaders
