/*
 * Decodes one code point per call: the lead byte gives the length, the following bytes add six
 * bits each, and the result is checked before the position moves past the sequence. A zero byte in
 * the text also reads as 0, so Done tells the end, not the value.
 */
#include "platform/ui/Utf8Decoder.h"

namespace Engine {

char32_t Utf8Decoder::Next() {
    if (Done()) return 0;
    const auto lead = static_cast<unsigned char>(_text[_position]);
    if (lead < 0x80) {
        ++_position;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++_position; // a continuation byte or 0xF8..0xFF where a sequence should start
        return REPLACEMENT;
    }
    if (_position + static_cast<size_t>(length) > _text.size()) {
        // Only the lead is skipped on a failure, so the following bytes are read afresh: a text
        // ending in E2 82 gives two replacements.
        ++_position;
        return REPLACEMENT;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(_text[_position + static_cast<size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++_position;
            return REPLACEMENT;
        }
        // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++_position;
        return REPLACEMENT;
    }
    _position += static_cast<size_t>(length);
    return value;
}

} // namespace Engine
