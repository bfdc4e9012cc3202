#include "platform/assets/AssetObject.h"

#include <fstream>
#include <sstream>

namespace Engine {

namespace {

std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "true or false";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::number_float: return "the number " + value.dump();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "the number " + value.dump();
    default: return "an unexpected value";
    }
}

} // namespace

AssetObject::AssetObject(const nlohmann::json& json, std::string file, std::string path)
    : _json(json), _file(std::move(file)), _path(std::move(path)) {
    if (!_json.is_object())
        throw AssetError(_file + ": " + (_path.empty() ? std::string("the file") : "field '" + _path + "'") +
                         " must be an object, found " + Describe(_json));
}

AssetObject AssetObject::LoadFile(const std::string& path, nlohmann::json& storage) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path + ": the asset file is missing or cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, storage);
}

AssetObject AssetObject::Parse(std::string_view text, const std::string& name, nlohmann::json& storage) {
    try {
        storage = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Syntax faults and numbers too large to hold both land here.
        throw AssetError(name + ": not valid JSON (" + error.what() + ")");
    }
    return AssetObject(storage, name);
}

std::string AssetObject::FieldPath(std::string_view key) const {
    return _path.empty() ? std::string(key) : _path + "." + std::string(key);
}

void AssetObject::Fail(std::string_view key, std::string_view expected, const nlohmann::json& found) const {
    throw AssetError(_file + ": field '" + FieldPath(key) + "': expected " + std::string(expected) +
                     ", found " + Describe(found));
}

void AssetObject::FailMissing(std::string_view key, std::string_view expected) const {
    throw AssetError(_file + ": field '" + FieldPath(key) + "' is missing: expected " +
                     std::string(expected));
}

const nlohmann::json* AssetObject::Take(std::string_view key) {
    auto it = _json.find(key);
    if (it == _json.end()) return nullptr;
    _read.emplace(key);
    return &*it;
}

AssetObject& AssetObject::ReadCount(std::string_view key, int32_t& field, int32_t max) {
    const nlohmann::json* value = Take(key);
    if (!value) return *this;
    const std::string expected = "a whole number in range 0 to " + std::to_string(max);
    if (!value->is_number_integer()) Fail(key, expected, *value);
    if (value->is_number_unsigned() ? value->get<uint64_t>() > static_cast<uint64_t>(max)
                                    : value->get<int64_t>() < 0 || value->get<int64_t>() > max)
        Fail(key, expected, *value);
    field = static_cast<int32_t>(value->get<int64_t>());
    return *this;
}

bool AssetObject::Has(std::string_view key) const { return _json.contains(key); }

AssetObject& AssetObject::ReadObject(std::string_view key, const std::function<void(AssetObject&)>& read) {
    if (const nlohmann::json* value = Take(key)) {
        if (!value->is_object()) Fail(key, "an object", *value);
        AssetObject nested(*value, _file, FieldPath(key));
        read(nested);
        nested.Finish();
    }
    return *this;
}

AssetObject& AssetObject::ReadObjects(std::string_view key, const std::function<void(AssetObject&)>& read) {
    if (const nlohmann::json* value = Take(key)) {
        if (!value->is_array()) Fail(key, "an array of objects", *value);
        for (size_t i = 0; i < value->size(); ++i) {
            const nlohmann::json& element = (*value)[i];
            const std::string elementPath = FieldPath(key) + "[" + std::to_string(i) + "]";
            if (!element.is_object())
                throw AssetError(_file + ": field '" + elementPath + "': expected an object, found " +
                                 Describe(element));
            AssetObject nested(element, _file, elementPath);
            read(nested);
            nested.Finish();
        }
    }
    return *this;
}

void AssetObject::Finish() const {
    for (auto it = _json.begin(); it != _json.end(); ++it)
        if (!_read.count(it.key())) throw AssetError(_file + ": unknown field '" + FieldPath(it.key()) + "'");
}

} // namespace Engine
