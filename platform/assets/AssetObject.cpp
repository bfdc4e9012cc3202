/*
 * Turns JSON asset text into checked field reads whose errors name the file and the path of the
 * field. LoadFile reads the bytes, Parse fills the caller's storage and wraps it in a root
 * AssetObject, and the read methods fetch values through Take, which also notes each key it found.
 * Finish compares those notes with the object, so it has to come after the reads. Nested objects
 * refer into the same storage but keep notes of their own.
 */
#include "platform/assets/AssetObject.h"

#include "platform/assets/DuplicateFieldWatch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    // Leads 0xC0 and 0xC1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text is rejected before
    // its missing bytes are read.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

// A number as the file would have written it. Values the game read into a float come
// back as the double nearest that float (1.2 as 1.2000000476837158): those are shown
// with the fewest digits that give the same float.
std::string NumberText(const nlohmann::json& value) {
    if (value.is_number_float()) {
        const double number = value.get<double>();
        const float single = static_cast<float>(number);
        // Only a double that is exactly some float is shortened; any other value keeps the digits
        // dump gives it.
        if (std::isfinite(single) && static_cast<double>(single) == number) {
            char text[64];
            // For 1.2000000476837158, zero digits give "1", which is another float, and one digit
            // gives "1.2", which reads back as the same one. A value too small for nine decimals,
            // such as 1e-12, matches nowhere and falls through to dump.
            for (int digits = 0; digits <= 9; ++digits) {
                std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(single));
                if (std::strtof(text, nullptr) == single) return text;
            }
        }
    }
    return value.dump();
}

// What was found, as a message shows it.
std::string Describe(const nlohmann::json& value) {
    constexpr size_t SHOWN_TEXT = 40;
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() <= SHOWN_TEXT) return "\"" + text + "\" (a string)";
        // The text is longer than 40 bytes here, so text[40] exists. If a two-byte character fills
        // bytes 39 and 40, the cut moves back to 39 and drops it whole.
        size_t cut = SHOWN_TEXT;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut; // whole characters
        return "\"" + text.substr(0, cut) + "...\" (a string of " + std::to_string(text.size()) + " bytes)";
    }
    case nlohmann::json::value_t::array:
        if (value.empty()) return "an empty array";
        return "an array of " + std::to_string(value.size()) + (value.size() == 1 ? " value" : " values");
    case nlohmann::json::value_t::object: return value.empty() ? "an empty object" : "an object";
    case nlohmann::json::value_t::number_float:
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "the number " + NumberText(value);
    default: return "an unexpected value";
    }
}

} // namespace

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
        if (const size_t length = byte >= 0x80 ? Utf8SequenceLength(text, i) : 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        static constexpr char HEX[] = "0123456789ABCDEF";
        // Just one byte is escaped before scanning resumes, so a broken sequence does not swallow
        // what follows: 0xC3 and then "A" come out as \xC3A.
        out += "\\x";
        out += HEX[byte >> 4];
        out += HEX[byte & 0x0F];
        ++i;
    }
    return out;
}

// Keeps a reference to the JSON, not a copy, so the value must outlive this object. An empty path
// marks the root of the file.
AssetObject::AssetObject(const nlohmann::json& json, std::string file, std::string path)
    : _json(json), _file(std::move(file)), _path(std::move(path)) {
    if (!_json.is_object())
        throw AssetError(_file + ": " + (_path.empty() ? std::string("the file") : "field '" + _path + "'") +
                         " must be an object, found " + Describe(_json));
}

// The returned object refers into storage, which the caller must keep alive and unchanged while
// reading.
AssetObject AssetObject::LoadFile(const std::string& path, nlohmann::json& storage) {
    namespace fs = std::filesystem;
    // With an error code, status reports failure without throwing a filesystem exception. If the
    // type cannot be determined, the checks below let the path through and opening the stream
    // decides.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) throw AssetError(path + ": the asset file is missing");
    // A folder would read as no text at all, and a pipe might never end.
    if (status.type() == fs::file_type::directory) throw AssetError(path + ": not a file (found a folder)");
    if (!error && status.type() != fs::file_type::regular)
        throw AssetError(path + ": not a file (found something that is neither a file nor a folder)");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path + ": the asset file cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, storage);
}

AssetObject AssetObject::Parse(std::string_view text, const std::string& name, nlohmann::json& storage) {
    try {
        storage = nlohmann::json::parse(text, DuplicateFieldWatch(name));
    } catch (const nlohmann::json::exception& error) {
        // Syntax faults and numbers too large to hold both land here.
        throw AssetError(name + ": not valid JSON (" + error.what() + ")");
    }
    // A root that is valid JSON but not an object, such as an array, is refused by the constructor
    // here.
    return AssetObject(storage, name);
}

// Paths grow as objects nest: key "size" inside "pools[2]" becomes "pools[2].size".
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

// Null means the field is absent, and callers then leave their default untouched. A field holding
// JSON null is present, so it goes on to the type check.
const nlohmann::json* AssetObject::Take(std::string_view key) {
    auto it = _json.find(key);
    if (it == _json.end()) return nullptr;
    // Marks the key as known, which is what Finish looks for.
    _read.emplace(key);
    return &*it;
}

AssetObject& AssetObject::ReadCount(std::string_view key, int32_t& field, int32_t max) {
    const nlohmann::json* value = Take(key);
    if (!value) return *this;
    const std::string expected = "a whole number in range 0 to " + std::to_string(max);
    if (!value->is_number_integer()) Fail(key, expected, *value);
    // The parser stores non-negative whole numbers as unsigned. Comparing those as uint64_t keeps
    // a value above the int64_t range from turning negative in the conversion; the signed branch
    // catches values such as -1.
    if (value->is_number_unsigned() ? value->get<uint64_t>() > static_cast<uint64_t>(max)
                                    : value->get<int64_t>() < 0 || value->get<int64_t>() > max)
        Fail(key, expected, *value);
    field = static_cast<int32_t>(value->get<int64_t>());
    return *this;
}

// Does not mark the field as read, so a key that is merely tested here still fails in Finish.
bool AssetObject::Has(std::string_view key) const { return _json.contains(key); }

AssetObject& AssetObject::ReadObject(std::string_view key, const std::function<void(AssetObject&)>& read) {
    if (const nlohmann::json* value = Take(key)) {
        if (!value->is_object()) Fail(key, "an object", *value);
        AssetObject nested(*value, _file, FieldPath(key));
        read(nested);
        // The nested object has its own set of read keys, so it is finished here, once the
        // callback has asked for its fields; the parent's Finish sees only the outer key.
        nested.Finish();
    }
    return *this;
}

// An empty array is accepted and calls read zero times. Elements before a faulty one have already
// been passed to read when the error is thrown.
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

// Stops at the first key that was not taken, so one error is reported at a time. Call it after the
// last read, since optional fields present in the file must have been asked for too.
void AssetObject::Finish() const {
    for (auto it = _json.begin(); it != _json.end(); ++it)
        if (!_read.count(it.key())) throw AssetError(_file + ": unknown field '" + FieldPath(it.key()) + "'");
}

} // namespace Engine
