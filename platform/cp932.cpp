// One character at a time through iconv, remembered in a table: the game
// draws the same few hundred characters every frame, so each is converted
// once.
#include "platform/cp932.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/multibyte.h"

namespace platform {
namespace {

constexpr char32_t kUnknown = 0xFFFFFFFFu;  // not looked up yet
constexpr char32_t kInvalid = 0xFFFFFFFEu;  // CP932 does not map it

// Single bytes at [0..256), double bytes at (lead << 8 | trail).
struct Table {
    std::mutex mutex;
    std::array<char32_t, 65536> map;
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    Table() {
        map.fill(kUnknown);
        cd = iconv_open("UTF-32LE", "CP932");
    }
};

Table& Cp932Table() {
    static auto* table = new Table;  // kept for the whole run
    return *table;
}

char32_t Convert(Table& t, const char* bytes, size_t n) {
    if (t.cd == reinterpret_cast<iconv_t>(-1)) return n == 1 && uint8_t(bytes[0]) < 0x80 ? char32_t(bytes[0]) : kInvalid;
    char in[2];
    std::memcpy(in, bytes, n);
    char out[8];
    char* inp = in;
    char* outp = out;
    size_t inLeft = n, outLeft = sizeof out;
    iconv(t.cd, nullptr, nullptr, nullptr, nullptr);  // a fresh state for every character
    if (iconv(t.cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1) || inLeft != 0 || outLeft != 4) return kInvalid;
    const auto* u = reinterpret_cast<const uint8_t*>(out);
    return char32_t(u[0]) | char32_t(u[1]) << 8 | char32_t(u[2]) << 16 | char32_t(u[3]) << 24;
}

char32_t Lookup(Table& t, const char* bytes, size_t n) {
    const size_t key = n == 1 ? uint8_t(bytes[0]) : size_t(uint8_t(bytes[0])) << 8 | uint8_t(bytes[1]);
    char32_t c = t.map[key];
    if (c == kUnknown) {
        c = Convert(t, bytes, n);
        t.map[key] = c;
    }
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::vector<char32_t> DecodeCp932(const char* text, size_t length) {
    std::vector<char32_t> out;
    if (!text) return out;
    size_t n = 0;
    while (n < length && text[n] != '\0') ++n;
    Table& t = Cp932Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (size_t i = 0; i < n;) {
        const bool lead = IsLeadByte(uint8_t(text[i]), LeadByteRule::kShiftJis);
        const size_t len = CharacterLength(text, i, n, LeadByteRule::kShiftJis);
        if (lead && len == 1) {  // a lead byte with no trail: nothing to draw
            ++i;
            continue;
        }
        const char32_t c = Lookup(t, text + i, len);
        if (c != kInvalid) out.push_back(c);
        i += len;
    }
    return out;
}

std::string Cp932ToUtf8(const char* text, size_t length) {
    std::string out;
    for (char32_t c : DecodeCp932(text, length)) AppendUtf8(out, c);
    return out;
}

}  // namespace platform
