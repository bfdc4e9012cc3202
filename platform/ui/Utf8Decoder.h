#pragma once

#include <cstddef>
#include <string_view>

namespace Engine {

// Reads code points out of UTF-8 text one at a time. Bytes that do not form a
// valid sequence (stray continuation bytes, truncated or overlong sequences,
// surrogates, values past U+10FFFF) each read as U+FFFD, so broken text draws
// a replacement glyph instead of swallowing its neighbours.
class Utf8Decoder {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    explicit Utf8Decoder(std::string_view text) : _text(text) {}

    bool Done() const { return _position >= _text.size(); }
    // The next code point; at the end, 0.
    char32_t Next();
    size_t Position() const { return _position; }

private:
    std::string_view _text;
    size_t _position = 0;
};

} // namespace Engine
