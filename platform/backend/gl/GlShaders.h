#pragma once

// The renderer's GLSL, written once for `#version 330 core` and `#version 300 es`
// (GlProgram puts the version and precision lines in front).
//
// Colour pipeline: the game's colours and the atlas are sRGB; the scene is lit
// in linear light in the HDR target, tone mapped and encoded to sRGB in the
// final pass. Texels arrive premultiplied in linear light (the atlas is uploaded
// that way), vertex colours are linearised and premultiplied here. An additive
// item keeps its colour and writes alpha 0, so with ONE, ONE_MINUS_SRC_ALPHA it adds.

namespace Engine::GlShaders {

inline constexpr const char* SPRITE_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outline;
layout(location = 4) in vec4 a_region;
layout(location = 5) in vec4 a_params; // mode, additive, outline reach, unused
uniform mat3 u_transform;
uniform float u_gammaOut; // 1: drawing over the final image, colours stay sRGB
out vec2 v_uv;
out vec4 v_color;
out vec4 v_outline;
flat out vec4 v_region;
flat out vec4 v_params;

vec3 ToLinear(vec3 c) { return u_gammaOut > 0.5 ? max(c, vec3(0.0)) : pow(max(c, vec3(0.0)), vec3(2.2)); }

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
uniform float u_gammaOut;
uniform vec2 u_texel;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outline;
flat in vec4 v_region;
flat in vec4 v_params;
out vec4 fragColor;

void main() {
    vec4 texel = texture(u_atlas, v_uv);
    // Derivatives outside any branch: the text edge needs them at every pixel.
    float fieldWidth = fwidth(texel.a);
    int mode = int(v_params.x + 0.5);
    if (mode == 2) {
        // Glyph: alpha is a signed distance field with its edge at 0.5; the
        // smoothing spans about one pixel at whatever scale it is drawn.
        float w = max(fieldWidth * 0.7, 1e-4);
        fragColor = v_color * smoothstep(0.5 - w, 0.5 + w, texel.a);
        return;
    }
    if (u_gammaOut > 0.5 && texel.a > 0.0) texel.rgb = pow(texel.rgb / texel.a, vec3(1.0 / 2.2)) * texel.a;
    vec4 color = texel * v_color;
    if (mode == 1) {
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

// 13 taps in five overlapping boxes (centre box weighted most): a downsample
// that neither flickers nor aliases when bright pixels move.
// With u_threshold.w > 0 it is also the bloom's bright-pass, with a soft knee.
inline constexpr const char* BLOOM_DOWN_FRAGMENT = R"(
uniform sampler2D u_source;
uniform vec2 u_texel; // of the source
uniform vec4 u_threshold; // threshold, knee, clamp, bright-pass on
in vec2 v_uv;
out vec4 fragColor;

vec3 Tap(vec2 offset) { return texture(u_source, v_uv + offset * u_texel).rgb; }

void main() {
    vec3 a = Tap(vec2(-2.0, -2.0)), b = Tap(vec2(0.0, -2.0)), c = Tap(vec2(2.0, -2.0));
    vec3 d = Tap(vec2(-1.0, -1.0)), e = Tap(vec2(1.0, -1.0));
    vec3 f = Tap(vec2(-2.0, 0.0)), g = Tap(vec2(0.0, 0.0)), h = Tap(vec2(2.0, 0.0));
    vec3 i = Tap(vec2(-1.0, 1.0)), j = Tap(vec2(1.0, 1.0));
    vec3 k = Tap(vec2(-2.0, 2.0)), l = Tap(vec2(0.0, 2.0)), m = Tap(vec2(2.0, 2.0));
    vec3 color = (d + e + i + j) * 0.125;
    color += (a + b + f + g) * 0.03125 + (b + c + g + h) * 0.03125;
    color += (f + g + k + l) * 0.03125 + (g + h + l + m) * 0.03125;
    if (u_threshold.w > 0.5) {
        color = min(color, vec3(u_threshold.z));
        float brightness = max(color.r, max(color.g, color.b));
        float knee = u_threshold.y;
        float soft = clamp(brightness - u_threshold.x + knee, 0.0, 2.0 * knee);
        soft = soft * soft / (4.0 * knee + 1e-4);
        color *= max(brightness - u_threshold.x, soft) / max(brightness, 1e-4);
    }
    fragColor = vec4(color, 1.0);
}
)";

// Tent-filtered upsample of the smaller level blended over this level's
// downsample: the scatter decides how far the light spreads.
inline constexpr const char* BLOOM_UP_FRAGMENT = R"(
uniform sampler2D u_low;
uniform sampler2D u_high;
uniform vec2 u_texel; // of u_low
uniform float u_scatter;
in vec2 v_uv;
out vec4 fragColor;

vec3 Tap(vec2 offset) { return texture(u_low, v_uv + offset * u_texel).rgb; }

void main() {
    vec3 low = Tap(vec2(0.0)) * 4.0;
    low += (Tap(vec2(-1.0, 0.0)) + Tap(vec2(1.0, 0.0)) + Tap(vec2(0.0, -1.0)) + Tap(vec2(0.0, 1.0))) * 2.0;
    low += Tap(vec2(-1.0, -1.0)) + Tap(vec2(1.0, -1.0)) + Tap(vec2(-1.0, 1.0)) + Tap(vec2(1.0, 1.0));
    low *= 1.0 / 16.0;
    vec3 high = texture(u_high, v_uv).rgb;
    fragColor = vec4(mix(high, low, u_scatter), 1.0);
}
)";

inline constexpr const char* FINAL_FRAGMENT = R"(
uniform sampler2D u_scene;
uniform sampler2D u_bloom;
uniform vec4 u_bloomTint;   // tint times intensity, linear; w: bloom on
uniform float u_exposure;   // multiplier
uniform float u_contrast;   // 1 + contrast / 100
uniform vec3 u_filter;      // linear
uniform float u_hue;        // turns
uniform float u_saturation; // 1 + saturation / 100
uniform float u_chromatic;  // largest channel offset, in uv
in vec2 v_uv;
out vec4 fragColor;

vec3 Sample(vec2 uv) {
    vec3 c = texture(u_scene, uv).rgb;
    if (u_bloomTint.w > 0.5) c += texture(u_bloom, uv).rgb * u_bloomTint.rgb;
    return c;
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
    vec3 color;
    if (u_chromatic > 0.0) {
        // Radial: nothing at the centre, the most in the corners.
        vec2 fromCentre = v_uv - 0.5;
        vec2 offset = fromCentre * dot(fromCentre, fromCentre) * 4.0 * u_chromatic;
        color = vec3(Sample(v_uv + offset).r, Sample(v_uv).g, Sample(v_uv - offset).b);
    } else {
        color = Sample(v_uv);
    }
    color *= u_exposure;
    color = 0.18 * pow(max(color, vec3(1e-6)) / 0.18, vec3(u_contrast));
    color *= u_filter;
    if (u_hue != 0.0) {
        vec3 hsv = RgbToHsv(color);
        hsv.x = fract(hsv.x + u_hue);
        color = HsvToRgb(hsv);
    }
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = max(vec3(luma) + (color - vec3(luma)) * u_saturation, vec3(0.0));
    color = ToSrgb(Aces(color));
    // Triangular noise of about one 8-bit step: smooth glows without bands.
    float n1 = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    float n2 = fract(52.9829189 * fract(dot(gl_FragCoord.xy + 17.0, vec2(0.06711056, 0.00583715))));
    color += (n1 + n2 - 1.0) / 255.0;
    fragColor = vec4(color, 1.0);
}
)";

} // namespace Engine::GlShaders
