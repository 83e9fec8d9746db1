// The large bitmap-font text that recorded calls drew in one colour sheet and
// size, read back from the glyph images line by line. A blank draws
// nothing, so spaces are left out; upper-case letters share the lower-case
// glyphs, so letters read in lower case (AsDrawn gives a text as it reads).
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/bitmap_font.h"
#include "core/bitmap_font_layout.h"
#include "platform/null/recorder.h"

namespace testsupport {

struct DrawnLine {
    std::string text;
    int left = 0, right = 0;  // screen pixels the glyphs' cells cover
};

// By each line's top.
inline std::map<int, DrawnLine> LargeTextLines(const CBitmapFont& font, int sheet, int size,
                                               const std::vector<platform::null::RecordedCall>& calls) {
    std::map<int, char> charOf;
    for (int c = 0x21; c < 0x7f; ++c) {
        const int glyph = bitmap_font::GlyphOfChar(static_cast<char>(std::tolower(c)));
        if (glyph == bitmap_font::kGlyphBlank) continue;
        const int image = font.LargeGlyphImage(sheet, size, glyph);
        if (image != -1) charOf.emplace(image, static_cast<char>(std::tolower(c)));
    }
    const int cell = bitmap_font::kGlyphHeights[size_t(size)];
    std::map<int, DrawnLine> lines;
    for (const platform::null::RecordedCall& call : calls) {
        if (call.kind != platform::null::CallKind::DrawImage) continue;
        const auto found = charOf.find(call.image);
        if (found == charOf.end()) continue;
        const int x = call.IntArg(0);
        const auto [at, fresh] = lines.try_emplace(call.IntArg(1), DrawnLine{"", x, x + cell});
        at->second.text += found->second;
        at->second.left = std::min(at->second.left, x);
        at->second.right = std::max(at->second.right, x + cell);
    }
    return lines;
}

inline std::string AsDrawn(std::string_view text) {
    std::string drawn;
    for (const char c : text)
        if (c != ' ') drawn += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return drawn;
}

}  // namespace testsupport
