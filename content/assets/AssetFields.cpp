/*
 * Reads and checks typed fields of JSON assets. The To functions turn a JSON value into a number,
 * vector, colour or list of strings and report failure by returning false; the Read functions pair
 * them with an asset's key and a description of what was expected. Range checks report through the
 * asset's Fail, with the key and the offending value. Gradients are put together from two key
 * lists, and layer masks from layer names.
 */
#include "content/assets/AssetFields.h"

#include "platform/physics/PhysicsLayers.h"

#include <cmath>
#include <cstdio>

namespace Quillfen::Content {

namespace {

using Engine::AssetObject;

// Writes `out` only once all checks have passed. With three numbers the alpha keeps the default of
// Color. Red, green and blue have no upper limit, which lets colours glow: [2, 0.5, 0, 1] passes,
// while [1, 1, 1, 1.5] fails on its alpha.
bool ToColor(const nlohmann::json& value, Engine::Color& out) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    Engine::Color color;
    if (!ToNumber(value[0], color.r) || !ToNumber(value[1], color.g) || !ToNumber(value[2], color.b))
        return false;
    if (value.size() == 4 && !ToNumber(value[3], color.a)) return false;
    if (color.r < 0.0f || color.g < 0.0f || color.b < 0.0f || color.a < 0.0f || color.a > 1.0f) return false;
    out = color;
    return true;
}

void ReadKeyTime(AssetObject& key, float& time) {
    key.Read("time", time);
    if (time < 0.0f || time > 1.0f) key.Fail("time", "a time from 0 to 1", time);
}

template <typename Key>
void RequireKeyCount(const AssetObject& gradient, const char* key, const std::vector<Key>& keys) {
    if (!keys.empty() && keys.size() <= static_cast<size_t>(Engine::Gradient::MAX_KEYS)) return;
    // ListOf makes a list as long as the rejected one, so the report can show its size without the
    // keys themselves.
    gradient.Fail(key, "from 1 to " + std::to_string(Engine::Gradient::MAX_KEYS) + " keys",
                  ListOf(keys.size()));
}

Engine::Gradient GradientOf(AssetObject& gradient) {
    std::vector<Engine::Gradient::ColorKey> colorKeys;
    std::vector<Engine::Gradient::AlphaKey> alphaKeys;
    gradient.ReadObjects("colorKeys", [&](AssetObject& entry) {
        // The reference holds only until the next emplace_back, so each entry is read completely
        // within its own call.
        Engine::Gradient::ColorKey& k = colorKeys.emplace_back();
        ReadColor(entry, "color", k.color);
        ReadKeyTime(entry, k.time);
    });
    gradient.ReadObjects("alphaKeys", [&](AssetObject& entry) {
        Engine::Gradient::AlphaKey& k = alphaKeys.emplace_back();
        entry.Read("alpha", k.alpha);
        if (k.alpha < 0.0f || k.alpha > 1.0f) entry.Fail("alpha", "an alpha from 0 to 1", k.alpha);
        ReadKeyTime(entry, k.time);
    });
    const Engine::Gradient defaults;
    // A gradient may give just colours or just alphas: an absent list gets the first key of a
    // default gradient. A list that is present but empty gets nothing and fails the count check
    // below.
    if (!gradient.Has("colorKeys")) colorKeys.push_back(defaults.GetColorKey(0));
    if (!gradient.Has("alphaKeys")) alphaKeys.push_back(defaults.GetAlphaKey(0));
    RequireKeyCount(gradient, "colorKeys", colorKeys);
    RequireKeyCount(gradient, "alphaKeys", alphaKeys);
    Engine::Gradient value;
    value.SetKeys(colorKeys.data(), static_cast<int>(colorKeys.size()), alphaKeys.data(),
                  static_cast<int>(alphaKeys.size()));
    return value;
}

} // namespace

std::string NumberText(float value) {
    char text[32];
    // Six significant digits without trailing zeros: 0.5 gives "0.5" and 30 gives "30".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool ToNumber(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    // `out` is written before the check, so a number too large for a float can leave an infinity
    // there although the result is false. Callers that must keep their old value pass a temporary,
    // as ToColor and ToVector do.
    out = value.get<float>();
    return std::isfinite(out);
}

bool ToVector(const nlohmann::json& value, Engine::Vector2& out) {
    Engine::Vector2 vector;
    if (!value.is_array() || value.size() != 2 || !ToNumber(value[0], vector.x) ||
        !ToNumber(value[1], vector.y))
        return false;
    out = vector;
    return true;
}

// Appends to `out`, so pass it empty; when an element is not a string, those before it have
// already been added.
bool ToStrings(const nlohmann::json& value, std::vector<std::string>& out) {
    if (!value.is_array()) return false;
    for (const auto& element : value) {
        if (!element.is_string()) return false;
        out.push_back(element.get<std::string>());
    }
    return true;
}

nlohmann::json ListOf(size_t count) { return nlohmann::json(nlohmann::json::array_t(count)); }

void RequireAtLeast(const AssetObject& asset, std::string_view key, float value, float least,
                    std::string_view expected) {
    // A value equal to `least` passes.
    if (value < least) asset.Fail(key, expected, value);
}

void RequireAbove(const AssetObject& asset, std::string_view key, float value, float bound,
                  std::string_view expected) {
    // Here the bound itself fails, and the negated comparison rejects a NaN as well.
    if (!(value > bound)) asset.Fail(key, expected, value);
}

void ReadAtLeast(AssetObject& asset, std::string_view key, float& field, float least,
                 std::string_view expected) {
    asset.Read(key, field);
    // Checks the field whatever Read did, so a default below `least` is reported too.
    RequireAtLeast(asset, key, field, least, expected);
}

void ReadVector(AssetObject& asset, std::string_view key, Engine::Vector2& field) {
    asset.ReadWith<Engine::Vector2>(key, field, "a vector [x, y]", ToVector);
}

void ReadColor(AssetObject& asset, std::string_view key, Engine::Color& field) {
    asset.ReadWith<Engine::Color>(
        key, field, "a colour [r, g, b] or [r, g, b, a] of numbers from 0, alpha up to 1", ToColor);
}

void ReadGradient(AssetObject& asset, std::string_view key, Engine::Gradient& field) {
    asset.ReadObject(key, [&field](AssetObject& gradient) { field = GradientOf(gradient); });
}

void ReadGradient(AssetObject& asset, std::string_view key, std::optional<Engine::Gradient>& field) {
    // Assigned only inside the callback, so the optional gets a value just when ReadObject calls
    // it.
    asset.ReadObject(key, [&field](AssetObject& gradient) { field = GradientOf(gradient); });
}

void ReadLayerMask(AssetObject& asset, std::string_view key, Engine::LayerMask& field) {
    std::vector<std::string> names;
    asset.ReadWith<std::vector<std::string>>(key, names, "an array of physics layer names", ToStrings);
    // Without the key the field keeps its mask. A present but empty array goes on and replaces it
    // with a default-built one.
    if (!asset.Has(key)) return;
    Engine::LayerMask mask;
    for (const std::string& name : names) {
        const int layer = Engine::PhysicsLayers::LayerFromName(name);
        // A negative layer means the name is unknown; the report gives that one name, not the
        // whole list.
        if (layer < 0) asset.Fail(key, "names of the game's physics layers", name);
        mask = mask.With(layer);
    }
    field = mask;
}

} // namespace Quillfen::Content
