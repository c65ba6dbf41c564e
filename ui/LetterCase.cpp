// SPDX-FileCopyrightText: 2026 The Pennalo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LetterCase.h"

namespace {

bool inRange(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

// In these runs capital and small letters alternate, the capital first on a
// code of the given parity.
char32_t pairedLower(char32_t c, char32_t capitalParity)
{
    // With parity 0, 0x100 becomes 0x101 and 0x101 stays; with parity 1, 0x139 becomes 0x13A. The
    // parity must suit the whole run, or small letters would move to the next capital.
    return c % 2 == capitalParity ? c + 1 : c;
}

// One decoded character: its code and how many bytes it took, or length 0
// where the bytes are no valid UTF-8.
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

// Reads only the first character. The lead byte gives the length and the top bits, and each
// following byte adds six more: C3 88 starts as 3, then becomes 0xC0 | 0x08 = 0xC8.
Decoded decode(std::string_view text)
{
    if (text.empty())
        return {};
    // char may be signed; without the cast a byte such as 0xC3 could be negative and pass the
    // ASCII test below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    // The lowest code that needs this many bytes. C0 80 decodes to 0, which is below 0x80, so it
    // is refused as overlong.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot begin a character.
        return {};
    }
    // Checked before the loop, so that a sequence cut off at the end of the text is never read
    // past its end.
    if (text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and codes beyond Unicode are no characters.
    if (code < smallest || inRange(code, 0xD800, 0xDFFF) || code > 0x10FFFF)
        return {};
    return {code, length};
}

// The reverse of decode, with the same length limits: 0xE8 is written as C3 A8. It does not check
// the code, so callers must pass a valid one.
void append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t latinLower(char32_t c)
{
    if (inRange(c, U'A', U'Z'))
        return c + 0x20;
    if (inRange(c, 0xC0, 0xDE))
        return c == 0xD7 ? c : c + 0x20;  // 0xD7 is the multiplication sign
    // Must come before the paired run that contains it, which would turn 0x130 into 0x131, the
    // dotless i.
    if (c == 0x130)
        return U'i';  // capital I with a dot above
    // The capitals' parity flips between these runs, so they cannot be merged. 0x138 and 0x149 lie
    // between them and have no partner here, so they fall through unchanged.
    if (inRange(c, 0x100, 0x137))
        return pairedLower(c, 0);
    if (inRange(c, 0x139, 0x148))
        return pairedLower(c, 1);
    if (inRange(c, 0x14A, 0x177))
        return pairedLower(c, 0);
    if (c == 0x178)
        return 0xFF;  // capital Y with diaeresis
    if (inRange(c, 0x179, 0x17E))
        return pairedLower(c, 1);
    // Latin Extended-B: the digraphs (capital, title case, small), then the regular runs.
    if (c == 0x1C4 || c == 0x1C5 || c == 0x1C7 || c == 0x1C8 || c == 0x1CA || c == 0x1CB)
        return c == 0x1C4 || c == 0x1C7 || c == 0x1CA ? c + 2 : c + 1;
    if (c == 0x1F1 || c == 0x1F2)
        return 0x1F3;
    if (inRange(c, 0x1CD, 0x1DC))
        return pairedLower(c, 1);
    if (inRange(c, 0x1DE, 0x1EF) || c == 0x1F4 || inRange(c, 0x1F8, 0x21F) || inRange(c, 0x222, 0x233)
        || inRange(c, 0x246, 0x24F))
        return pairedLower(c, 0);
    // Latin Extended Additional (Vietnamese, Welsh and others).
    if (inRange(c, 0x1E00, 0x1E95) || inRange(c, 0x1EA0, 0x1EFF))
        return pairedLower(c, 0);
    if (c == 0x1E9E)
        return 0xDF;  // capital sharp s
    return c;
}

char32_t greekLower(char32_t c)
{
    if (c == 0x386)
        return 0x3AC;
    if (inRange(c, 0x388, 0x38A))
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    // The run is split at 0x3A2, which is no letter.
    if (inRange(c, 0x391, 0x3A1) || inRange(c, 0x3A3, 0x3AB))
        return c + 0x20;
    if (inRange(c, 0x3D8, 0x3EF))
        return pairedLower(c, 0);
    return c;
}

char32_t cyrillicLower(char32_t c)
{
    if (inRange(c, 0x400, 0x40F))
        return c + 0x50;
    if (inRange(c, 0x410, 0x42F))
        return c + 0x20;
    // The gap from 0x482 to 0x489 holds signs and combining marks, not letter pairs.
    if (inRange(c, 0x460, 0x481) || inRange(c, 0x48A, 0x4BF) || inRange(c, 0x4D0, 0x52F))
        return pairedLower(c, 0);
    // This capital's small letter sits at the end of the block, after the pairs 0x4C1 to 0x4CE,
    // which therefore start on odd codes.
    if (c == 0x4C0)
        return 0x4CF;
    if (inRange(c, 0x4C1, 0x4CE))
        return pairedLower(c, 1);
    return c;
}

}  // namespace

char32_t lowerCase(char32_t c)
{
    if (c < 0x370 || inRange(c, 0x1E00, 0x1EFF))
        return latinLower(c);
    if (c < 0x400)
        return greekLower(c);
    if (c < 0x530)
        return cyrillicLower(c);
    if (inRange(c, 0x531, 0x556))
        return c + 0x30;  // Armenian
    return c;
}

std::string lowerCaseUtf8(std::string_view text)
{
    std::string lowered;
    // Enough for the whole result: no mapping here needs more bytes than its capital, and some
    // need fewer (0x130 takes two, its i one).
    lowered.reserve(text.size());
    while (!text.empty()) {
        const Decoded d = decode(text);
        // Dropping a single byte lets decoding resume at the very next one, so a valid character
        // after a broken sequence is still lowered.
        if (d.length == 0) {
            lowered += text.front();
            text.remove_prefix(1);
            continue;
        }
        append(lowered, lowerCase(d.code));
        text.remove_prefix(d.length);
    }
    return lowered;
}

std::size_t firstCharacterLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const Decoded d = decode(text);
    // Counting a bad byte as 1 matches the step lowerCaseUtf8 takes, and a caller advancing by
    // this length always moves forward on non-empty text.
    return d.length == 0 ? 1 : d.length;
}
