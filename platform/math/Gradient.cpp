#include "platform/math/Gradient.h"

#include "platform/math/MathOps.h"

#include <algorithm>

namespace Engine {

namespace {

template <typename Key> int CopySorted(Key* out, const Key* in, int count) {
    count = std::clamp(count, 0, Gradient::MAX_KEYS);
    for (int i = 0; i < count; ++i) {
        out[i] = in[i];
        out[i].time = Clamp01(in[i].time);
    }
    // Insertion sort: stable, so keys at equal times keep their order (a step).
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && out[j].time < out[j - 1].time; --j) std::swap(out[j], out[j - 1]);
    return count;
}

// Index of the last key at or before t (keys sorted), searching on from `from`,
// a key known to be at or before t (-1: none known); -1 when t is before them all.
template <typename Key> int KeyBefore(const Key* keys, int count, float t, int from = -1) {
    int found = from;
    for (int i = from + 1; i < count && keys[i].time <= t; ++i) found = i;
    return found;
}

// The keys to blend between and how far t lies from the first, given `before`
// from KeyBefore.
template <typename Key> float BlendFraction(const Key* keys, int count, float t, int before, int& low, int& high) {
    if (before < 0) {
        low = high = 0;
        return 0.0f;
    }
    if (before == count - 1) {
        low = high = before;
        return 0.0f;
    }
    low = before;
    high = before + 1;
    const float span = keys[high].time - keys[low].time;
    return span > 0.0f ? (t - keys[low].time) / span : 1.0f;
}

} // namespace

Gradient::Gradient() {
    _colorKeys[0] = {{1, 1, 1, 1}, 0.0f};
    _alphaKeys[0] = {1.0f, 0.0f};
    _colorCount = 1;
    _alphaCount = 1;
}

Gradient::Gradient(std::initializer_list<ColorKey> colorKeys, std::initializer_list<AlphaKey> alphaKeys) {
    SetKeys(colorKeys, alphaKeys);
}

Gradient Gradient::Constant(const Color& color) {
    Gradient g;
    g._colorKeys[0] = {color, 0.0f};
    g._alphaKeys[0] = {color.a, 0.0f};
    return g;
}

Gradient Gradient::Between(const Color& from, const Color& to) {
    return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::SetKeys(const ColorKey* colorKeys, int colorCount, const AlphaKey* alphaKeys, int alphaCount) {
    _colorCount = static_cast<uint8_t>(CopySorted(_colorKeys, colorKeys, colorCount));
    _alphaCount = static_cast<uint8_t>(CopySorted(_alphaKeys, alphaKeys, alphaCount));
}

void Gradient::SetKeys(std::initializer_list<ColorKey> colorKeys, std::initializer_list<AlphaKey> alphaKeys) {
    SetKeys(colorKeys.begin(), static_cast<int>(colorKeys.size()), alphaKeys.begin(),
            static_cast<int>(alphaKeys.size()));
}

Color Gradient::Evaluate(float t) const {
    t = Clamp01(t);
    return Blend(t, KeyBefore(_colorKeys, _colorCount, t), KeyBefore(_alphaKeys, _alphaCount, t));
}

Color Gradient::Blend(float t, int colorBefore, int alphaBefore) const {
    Color out{1, 1, 1, 1};
    if (_colorCount > 0) {
        int low = 0, high = 0;
        const float f = BlendFraction(_colorKeys, _colorCount, t, colorBefore, low, high);
        const Color& a = _colorKeys[low].color;
        const Color& b = _colorKeys[high].color;
        out.r = a.r + (b.r - a.r) * f;
        out.g = a.g + (b.g - a.g) * f;
        out.b = a.b + (b.b - a.b) * f;
    }
    if (_alphaCount > 0) {
        int low = 0, high = 0;
        const float f = BlendFraction(_alphaKeys, _alphaCount, t, alphaBefore, low, high);
        out.a = _alphaKeys[low].alpha + (_alphaKeys[high].alpha - _alphaKeys[low].alpha) * f;
    }
    return out;
}

namespace {

// Where the blend from key `before` (from KeyBefore) stops holding: at the next key.
template <typename Key> float NextKeyTime(const Key* keys, int count, int before) {
    return before + 1 < count ? keys[before + 1].time : INFINITY_F;
}

// Whether t between `before` and the next key blends them (BlendFraction's cases).
bool Blends(int count, int before) { return before >= 0 && before < count - 1; }

} // namespace

void Gradient::RisingWalk::Seek(float t) {
    if (t < _lastT) _colorBefore = _alphaBefore = -1; // not rising after all: search from the start
    const Gradient& g = _gradient;
    _colorBefore = KeyBefore(g._colorKeys, g._colorCount, t, _colorBefore);
    _alphaBefore = KeyBefore(g._alphaKeys, g._alphaCount, t, _alphaBefore);

    _color.end = NextKeyTime(g._colorKeys, g._colorCount, _colorBefore);
    _color.held = !Blends(g._colorCount, _colorBefore);
    if (g._colorCount == 0) {
        _color.from = {1, 1, 1, 1};
        _color.change = {0, 0, 0, 0};
    } else {
        const int low = std::max(_colorBefore, 0);
        const int high = _color.held ? low : low + 1;
        const Color& a = g._colorKeys[low].color;
        const Color& b = g._colorKeys[high].color;
        _color.from = a;
        _color.change = {b.r - a.r, b.g - a.g, b.b - a.b, 0.0f};
        _color.start = g._colorKeys[low].time;
        _color.length = g._colorKeys[high].time - g._colorKeys[low].time;
    }

    _alpha.end = NextKeyTime(g._alphaKeys, g._alphaCount, _alphaBefore);
    _alpha.held = !Blends(g._alphaCount, _alphaBefore);
    if (g._alphaCount == 0) {
        _alpha.from.a = 1.0f;
        _alpha.change.a = 0.0f;
    } else {
        const int low = std::max(_alphaBefore, 0);
        const int high = _alpha.held ? low : low + 1;
        _alpha.from.a = g._alphaKeys[low].alpha;
        _alpha.change.a = g._alphaKeys[high].alpha - g._alphaKeys[low].alpha;
        _alpha.start = g._alphaKeys[low].time;
        _alpha.length = g._alphaKeys[high].time - g._alphaKeys[low].time;
    }
}

} // namespace Engine
