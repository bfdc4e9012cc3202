#pragma once

#include "platform/math/Color.h"
#include "platform/math/MathOps.h"

#include <cstdint>
#include <initializer_list>

namespace Engine {

// A colour ramp over t in [0, 1]: colour keys and alpha keys, each list sorted
// by time and blended linearly between neighbours (held flat before the first
// key and after the last). Fixed capacity, so a gradient is a plain value that
// copies without touching the heap.
class Gradient {
public:
    static constexpr int MAX_KEYS = 8;

    struct ColorKey {
        Color color;
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    // Opaque white everywhere.
    Gradient();
    Gradient(std::initializer_list<ColorKey> colorKeys, std::initializer_list<AlphaKey> alphaKeys);

    // One colour (its alpha included) at every t.
    static Gradient Constant(const Color& color);
    // From `from` at t = 0 to `to` at t = 1, alpha included.
    static Gradient Between(const Color& from, const Color& to);

    // Keys past MAX_KEYS are dropped; times are clamped to [0, 1] and sorted.
    void SetKeys(const ColorKey* colorKeys, int colorCount, const AlphaKey* alphaKeys, int alphaCount);
    void SetKeys(std::initializer_list<ColorKey> colorKeys, std::initializer_list<AlphaKey> alphaKeys);

    Color Evaluate(float t) const;

    // Evaluates the gradient at t values that mostly rise (a trail's points,
    // newest to oldest), going on from the keys the last one fell between
    // instead of searching them all again: the same colours as Evaluate. The
    // pair of keys t lies between is kept with its blend worked out, so a t that
    // stays between them costs two divisions and a few multiplies.
    class RisingWalk {
    public:
        explicit RisingWalk(const Gradient& gradient) : _gradient(gradient) {}

        Color At(float t) {
            t = Clamp01(t);
            // Written so that a t that is not a number seeks, as the full search would.
            if (t < _lastT || !(t < _color.end) || !(t < _alpha.end)) Seek(t);
            _lastT = t;
            const float colorFraction = _color.Fraction(t);
            const float alphaFraction = _alpha.Fraction(t);
            return {_color.from.r + _color.change.r * colorFraction, _color.from.g + _color.change.g * colorFraction,
                    _color.from.b + _color.change.b * colorFraction, _alpha.from.a + _alpha.change.a * alphaFraction};
        }

    private:
        // The blend between the keys t lies between, valid while t stays below `end`.
        struct Span {
            Color from;
            Color change; // the next key's value less `from`'s
            float start = 0.0f;
            float length = 0.0f;
            float end = -INFINITY_F; // nothing found yet: the first t seeks
            bool held = true;        // before the first key, after the last or no keys: no blend

            float Fraction(float t) const {
                if (held) return 0.0f;
                return length > 0.0f ? (t - start) / length : 1.0f;
            }
        };
        void Seek(float t);

        const Gradient& _gradient;
        float _lastT = 0.0f;
        int _colorBefore = -1;
        int _alphaBefore = -1;
        Span _color;
        Span _alpha;
    };

    int ColorKeyCount() const { return _colorCount; }
    int AlphaKeyCount() const { return _alphaCount; }
    const ColorKey& GetColorKey(int index) const { return _colorKeys[index]; }
    const AlphaKey& GetAlphaKey(int index) const { return _alphaKeys[index]; }

private:
    // The blend at t, given the last colour and alpha keys at or before it (-1: none).
    Color Blend(float t, int colorBefore, int alphaBefore) const;

    ColorKey _colorKeys[MAX_KEYS];
    AlphaKey _alphaKeys[MAX_KEYS];
    uint8_t _colorCount = 0;
    uint8_t _alphaCount = 0;
};

} // namespace Engine
