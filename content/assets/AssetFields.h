#pragma once

#include "platform/assets/AssetObject.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/Vector2.h"
#include "platform/physics/LayerMask.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Readers for the field kinds several tuning assets share: colours, gradients, vectors, layer masks
// and numbers with a lower bound. Each fails through the asset, naming its file and field.
namespace Quillfen::Content {

// A finite JSON number; false for anything else.
bool ToNumber(const nlohmann::json& value, float& out);
// An array [x, y] of finite numbers.
bool ToVector(const nlohmann::json& value, Engine::Vector2& out);
// An array of strings.
bool ToStrings(const nlohmann::json& value, std::vector<std::string>& out);
// What a list of `count` entries reads as in a message.
nlohmann::json ListOf(size_t count);
// A number as a message writes it: no more digits than it needs.
std::string NumberText(float value);

void RequireAtLeast(const Engine::AssetObject& asset, std::string_view key, float value, float least,
                    std::string_view expected);
void RequireAbove(const Engine::AssetObject& asset, std::string_view key, float value, float bound,
                  std::string_view expected);
// A duration, health, radius or the like: a number of `least` or more.
void ReadAtLeast(Engine::AssetObject& asset, std::string_view key, float& field, float least,
                 std::string_view expected);

void ReadVector(Engine::AssetObject& asset, std::string_view key, Engine::Vector2& field);
// [r, g, b] or [r, g, b, a]: channels from 0, alpha up to 1; a colour left without alpha is opaque.
void ReadColor(Engine::AssetObject& asset, std::string_view key, Engine::Color& field);
// An object of "colorKeys" and "alphaKeys"; a list left out is opaque white, as a new gradient is.
void ReadGradient(Engine::AssetObject& asset, std::string_view key, Engine::Gradient& field);
// The same for a gradient that, left out, leaves the choice to the one who uses it.
void ReadGradient(Engine::AssetObject& asset, std::string_view key, std::optional<Engine::Gradient>& field);
// An array of the names given to the physics layers.
void ReadLayerMask(Engine::AssetObject& asset, std::string_view key, Engine::LayerMask& field);

} // namespace Quillfen::Content
