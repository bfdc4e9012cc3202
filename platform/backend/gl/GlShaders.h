#pragma once

// The renderer's GLSL, written once for `#version 330 core` and `#version 300 es`
// (GlProgram puts the version and precision lines in front).
//
// Colour pipeline: the game's colours and the atlas are sRGB; the scene is lit
// in linear light in the HDR target, tone mapped and encoded to sRGB in the
// final pass. Texels arrive premultiplied in linear light (the atlas is uploaded
// that way), vertex colours are linearised and premultiplied here. An additive
// item keeps its colour and writes alpha 0, so with ONE, ONE_MINUS_SRC_ALPHA it adds.
//
// A software rasteriser (llvmpipe, SwiftShader) may run both sides of a branch
// for every pixel, so choices fixed for a whole draw are variants made with
// #defines, not uniforms tested in the shader.

namespace Engine::GlShaders {

// Variants: UI (the UI lists: text, no outlines; without it the world: outlines,
// no text) and GAMMA_OUT (drawing over the final image: colours stay sRGB).
inline constexpr const char* SPRITE_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outline;
layout(location = 4) in vec4 a_region;
layout(location = 5) in vec4 a_params; // mode, additive, outline reach, unused
uniform mat3 u_transform;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_outline;
flat out vec4 v_region;
flat out vec4 v_params;

vec3 ToLinear(vec3 c) {
#ifdef GAMMA_OUT
    return max(c, vec3(0.0));
#else
    return pow(max(c, vec3(0.0)), vec3(2.2));
#endif
}

void main() {
    vec3 p = u_transform * vec3(a_position, 1.0);
    gl_Position = vec4(p.xy, 0.0, 1.0);
    v_uv = a_uv;
    float alpha = clamp(a_color.a, 0.0, 1.0);
    float keep = a_params.y > 0.5 ? 0.0 : 1.0;
    v_color = vec4(ToLinear(a_color.rgb) * alpha, alpha * keep);
    // A fading sprite fades its outline with it.
    float outlineAlpha = clamp(a_outline.a, 0.0, 1.0) * alpha;
    v_outline = vec4(ToLinear(a_outline.rgb) * outlineAlpha, outlineAlpha * keep);
    v_region = a_region;
    v_params = a_params;
}
)";

inline constexpr const char* SPRITE_FRAGMENT = R"(
uniform sampler2D u_atlas;
uniform vec2 u_texel;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outline;
flat in vec4 v_region;
flat in vec4 v_params;
out vec4 fragColor;

void main() {
    vec4 texel = texture(u_atlas, v_uv);
#ifdef UI
    // Derivatives outside any branch: the text edge needs them at every pixel.
    float fieldWidth = fwidth(texel.a);
    if (v_params.x > 1.5) {
        // Glyph: alpha is a signed distance field with its edge at 0.5; the
        // smoothing spans about one pixel at whatever scale it is drawn.
        float w = max(fieldWidth * 0.7, 1e-4);
        fragColor = v_color * smoothstep(0.5 - w, 0.5 + w, texel.a);
        return;
    }
#ifdef GAMMA_OUT
    texel.rgb = texel.a > 0.0 ? pow(texel.rgb / max(texel.a, 1e-6), vec3(1.0 / 2.2)) * texel.a : texel.rgb;
#endif
    fragColor = texel * v_color;
#else
    if (v_params.x > 2.5) {
        // Strip: full inside, fading over the last pixel of each side.
        fragColor = v_color * clamp((1.0 - abs(v_uv.x)) * v_uv.y, 0.0, 1.0);
        return;
    }
    vec4 color = texel * v_color;
    if (v_params.x > 0.5) {
        // Glow-line: how much of the sprite lies within reach of this texel,
        // nearer coverage counting more, outside the sprite's own alpha only.
        float reach = v_params.z;
        vec2 lo = v_region.xy + u_texel * 0.5;
        vec2 hi = v_region.zw - u_texel * 0.5;
        float glow = 0.0;
        for (int i = 0; i < 8; ++i) {
            float angle = float(i) * 0.7853982;
            vec2 near = vec2(cos(angle), sin(angle)) * reach * 0.5;
            vec2 far = vec2(cos(angle + 0.3926991), sin(angle + 0.3926991)) * reach;
            glow = max(glow, textureLod(u_atlas, clamp(v_uv + near, lo, hi), 0.0).a);
            glow = max(glow, textureLod(u_atlas, clamp(v_uv + far, lo, hi), 0.0).a * 0.6);
        }
        color += v_outline * (glow * (1.0 - texel.a));
    }
    fragColor = color;
#endif
}
)";

// A triangle that covers the target; uv 0..1 over it.
inline constexpr const char* FULLSCREEN_VERTEX = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Halves the size: a bilinear tap at the pixel's centre (a 2x2 box of the
// source) and four at the diagonals cover a 4x4 footprint, so thin bright
// lines neither vanish nor flicker as they move. Variant BRIGHT_PASS (the
// first level, read straight from the scene) keeps only light above the
// threshold, with a soft knee.
inline constexpr const char* BLOOM_DOWN_FRAGMENT = R"(
uniform sampler2D u_source;
uniform vec2 u_texel; // of the source
uniform vec3 u_threshold; // threshold, knee, clamp
#ifdef BRIGHT_PASS
uniform sampler2D u_ui; // the in-scene UI, premultiplied, laid over the world
#endif
in vec2 v_uv;
out vec4 fragColor;

vec3 Tap(vec2 offset) {
    vec2 uv = v_uv + offset * u_texel;
#ifdef BRIGHT_PASS
    vec4 ui = texture(u_ui, uv);
    return texture(u_source, uv).rgb * (1.0 - ui.a) + ui.rgb;
#else
    return texture(u_source, uv).rgb;
#endif
}

void main() {
    vec3 color = Tap(vec2(0.0)) * 0.5;
    color += (Tap(vec2(-1.0, -1.0)) + Tap(vec2(1.0, -1.0)) + Tap(vec2(-1.0, 1.0)) + Tap(vec2(1.0, 1.0))) * 0.125;
#ifdef BRIGHT_PASS
    // A cap keeps one very bright pixel from flashing the screen.
    color = min(color, vec3(u_threshold.z));
    float brightness = max(color.r, max(color.g, color.b));
    float knee = u_threshold.y;
    float soft = clamp(brightness - u_threshold.x + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    color *= max(brightness - u_threshold.x, soft) / max(brightness, 1e-4);
#endif
    fragColor = vec4(color, 1.0);
}
)";

// Tent-filtered upsample of the smaller level blended over this level's
// downsample: the scatter decides how far the light spreads. Four bilinear taps
// half a texel off the centre weigh the low level's 3x3 texels 1 2 1.
inline constexpr const char* BLOOM_UP_FRAGMENT = R"(
uniform sampler2D u_low;
uniform sampler2D u_high;
uniform vec2 u_texel; // of u_low
uniform float u_scatter;
in vec2 v_uv;
out vec4 fragColor;

vec3 Tap(vec2 offset) { return texture(u_low, v_uv + offset * u_texel).rgb; }

void main() {
    vec3 low = (Tap(vec2(-0.5, -0.5)) + Tap(vec2(0.5, -0.5)) + Tap(vec2(-0.5, 0.5)) + Tap(vec2(0.5, 0.5))) * 0.25;
    vec3 high = texture(u_high, v_uv).rgb;
    fragColor = vec4(mix(high, low, u_scatter), 1.0);
}
)";

// Variants: BLOOM (add the bloom chain's light), CHROMATIC (split the red and
// blue taps toward the edges), HUE (turn the hue), SCALED (the scene's size
// differs from the window's, so its taps filter; at the same size the centre
// tap reads this pixel's texel as it is).
inline constexpr const char* FINAL_FRAGMENT = R"(
uniform sampler2D u_scene;
uniform sampler2D u_bloom;
uniform vec3 u_bloomTint;   // tint times intensity, linear
uniform float u_exposure;   // multiplier
uniform float u_contrast;   // 1 + contrast / 100
uniform vec3 u_filter;      // linear
uniform float u_hue;        // turns
uniform float u_saturation; // 1 + saturation / 100
uniform float u_chromatic;  // largest channel offset, in uv
uniform sampler2D u_ui;     // the in-scene UI, premultiplied, the world's size
uniform float u_uiExposure; // a fade darkens the UI; a flash leaves it be
in vec2 v_uv;
out vec4 fragColor;

vec3 Centre() {
#ifdef SCALED
    return texture(u_scene, v_uv).rgb;
#else
    return texelFetch(u_scene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
}

vec3 RgbToHsv(vec3 c) {
    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1e-6)), d / (q.x + 1e-6), q.x);
}

vec3 HsvToRgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

vec3 Aces(vec3 x) {
    return clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

vec3 ToSrgb(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

void main() {
#ifdef CHROMATIC
    // Radial: nothing at the centre, the most in the corners. Only the sharp
    // scene splits; the bloom is too soft to show it.
    vec2 fromCentre = v_uv - 0.5;
    vec2 offset = fromCentre * dot(fromCentre, fromCentre) * 4.0 * u_chromatic;
    vec3 color = vec3(texture(u_scene, v_uv + offset).r, Centre().g, texture(u_scene, v_uv - offset).b);
#else
    vec3 color = Centre();
#endif
#ifdef BLOOM
    color += texture(u_bloom, v_uv).rgb * u_bloomTint;
#endif
    color *= u_exposure;
    color = 0.18 * pow(max(color, vec3(1e-6)) / 0.18, vec3(u_contrast));
    color *= u_filter;
#ifdef HUE
    vec3 hsv = RgbToHsv(color);
    hsv.x = fract(hsv.x + u_hue);
    color = HsvToRgb(hsv);
#endif
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = max(vec3(luma) + (color - vec3(luma)) * u_saturation, vec3(0.0));
    // The UI over the graded world, at its own pixels: no fringe, no grading.
    vec4 ui = texture(u_ui, v_uv);
    color = color * (1.0 - ui.a) + ui.rgb * u_uiExposure;
    color = ToSrgb(Aces(color));
    // Triangular noise of about one 8-bit step: smooth glows without bands.
    float n1 = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    float n2 = fract(52.9829189 * fract(dot(gl_FragCoord.xy + 17.0, vec2(0.06711056, 0.00583715))));
    color += (n1 + n2 - 1.0) / 255.0;
    fragColor = vec4(color, 1.0);
}
)";

} // namespace Engine::GlShaders
