#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// `text` as it can be shown on a terminal: control characters and bytes that are
// not UTF-8 become \xNN; every other character stays as it is.
std::string PrintableText(std::string_view text);

// A broken tuning asset: the message names the file, the field, what was expected
// and what was found. It is printable whatever bytes the file held.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(std::string_view message) : std::runtime_error(PrintableText(message)) {}
};

// One JSON object of a tuning asset, read field by field into a plain struct
// whose member initialisers are the defaults. A field absent from the file keeps
// its default; a field of the wrong type, or one nobody reads (Finish), is an error.
class AssetObject {
public:
    // The most of anything an asset may ask the game to make or count (pool members, pitch steps):
    // a few digits too many would otherwise run the machine out of memory without a word.
    static constexpr int32_t MAX_COUNT = 100000;

    AssetObject(const nlohmann::json& json, std::string file, std::string path = "");

    // Reads the whole file as one JSON object. Throws AssetError when it is missing, not a file or
    // unreadable.
    static AssetObject LoadFile(const std::string& path, nlohmann::json& storage);
    // The same for text already in memory; `name` stands for the file in messages.
    // A field named twice in one object is logged as a warning; the last one counts.
    static AssetObject Parse(std::string_view text, const std::string& name, nlohmann::json& storage);

    template <typename T> AssetObject& Read(std::string_view key, T& field) {
        if (const nlohmann::json* value = Take(key)) field = Convert<T>(*value, key);
        return *this;
    }

    // A count: a whole number from 0 to `max`.
    AssetObject& ReadCount(std::string_view key, int32_t& field, int32_t max = MAX_COUNT);

    // A field converted by the caller; `convert` returns false when the value is not acceptable.
    template <typename T>
    AssetObject& ReadWith(std::string_view key, T& field, std::string_view expected,
                          const std::function<bool(const nlohmann::json&, T&)>& convert) {
        if (const nlohmann::json* value = Take(key))
            if (!convert(*value, field)) Fail(key, expected, *value);
        return *this;
    }

    // A nested object; `read` is called only when the field is present.
    AssetObject& ReadObject(std::string_view key, const std::function<void(AssetObject&)>& read);
    // An array of objects; `read` is called once per element, in order.
    AssetObject& ReadObjects(std::string_view key, const std::function<void(AssetObject&)>& read);

    bool Has(std::string_view key) const;
    // Every field of the object must have been read.
    void Finish() const;

    const std::string& File() const { return _file; }
    std::string FieldPath(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view expected,
                           const nlohmann::json& found) const;
    // For a field that must be there and is not.
    [[noreturn]] void FailMissing(std::string_view key, std::string_view expected) const;

private:
    const nlohmann::json* Take(std::string_view key);

    template <typename T> T Convert(const nlohmann::json& value, std::string_view key) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) Fail(key, "true or false", value);
            return value.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!value.is_number_integer()) Fail(key, "a whole number", value);
            // Only an unsigned value goes above the largest int64_t: too large for every field.
            if (value.is_number_unsigned() &&
                value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                Fail(key, "a whole number in range", value);
            const auto v = value.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                Fail(key, "a whole number in range", value);
            return static_cast<T>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) Fail(key, "a number", value);
            const T converted = value.get<T>();
            if (!std::isfinite(converted)) Fail(key, "a number in range", value);
            return converted;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) Fail(key, "a string", value);
            return value.get<std::string>();
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
            if (!value.is_array()) Fail(key, "an array of numbers", value);
            std::vector<float> out;
            for (const auto& element : value) {
                if (!element.is_number() || !std::isfinite(element.get<float>()))
                    Fail(key, "an array of numbers in range", value);
                out.push_back(element.get<float>());
            }
            return out;
        } else {
            static_assert(sizeof(T) == 0, "no conversion for this field type; use ReadWith");
        }
    }

    const nlohmann::json& _json;
    std::string _file;
    std::string _path;
    std::set<std::string, std::less<>> _read;
};

} // namespace Engine
