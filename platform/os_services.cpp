#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "platform/system.h"

namespace {

bool g_logEnabled = true;
thread_local uint64_t t_reportedErrors = 0;
std::optional<DateTime> g_fixedDate;
std::vector<std::vector<unsigned char>> g_fonts;

}  // namespace

// Developers' debug output is opt-in: a player's terminal stays quiet.
// Read on every call, so a test may switch it on after start-up.
bool platform::DebugOutputEnabled() {
    const char* value = std::getenv("ORBALUNE_DEBUG");
    return value && std::strcmp(value, "1") == 0;
}

void OutputDebugStringA(const char* text) {
    if (text && platform::DebugOutputEnabled()) std::fputs(text, stderr);
}

int SetLogOutputEnabled(int enabled) {
    g_logEnabled = enabled != 0;
    return 0;
}

int WriteLogString(const char* text) {
    if (g_logEnabled && text) std::fprintf(stderr, "%s\n", text);
    return 0;
}

void ReportError(const char* format, ...) {
    if (!format) return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", line);
    ++t_reportedErrors;
}

int GetLocalDateTime(DateTime* out) {
    if (!out) return -1;
    if (g_fixedDate) {
        *out = *g_fixedDate;
        return 0;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    *out = DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
    return 0;
}

void* AddFontMemResourceEx(const void* data, uint32_t size, void*, uint32_t* fontCount) {
    if (fontCount) *fontCount = 0;
    if (!data || size == 0) return nullptr;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The same font registered again (a game started anew in one process)
    // keeps its one copy and becomes the newest, instead of adding another
    // copy of megabytes each time.
    const auto same = std::find_if(g_fonts.begin(), g_fonts.end(), [&](const std::vector<unsigned char>& f) {
        return f.size() == size && std::memcmp(f.data(), bytes, size) == 0;
    });
    if (same != g_fonts.end())
        std::rotate(same, same + 1, g_fonts.end());
    else
        g_fonts.emplace_back(bytes, bytes + size);
    if (fontCount) *fontCount = 1;
    return reinterpret_cast<void*>(g_fonts.size());
}

namespace platform {

uint64_t ReportedErrorCount() { return t_reportedErrors; }

void NoteErrorAlreadyReported() { ++t_reportedErrors; }

void SetFixedDateTime(const DateTime* fixed) {
    if (fixed)
        g_fixedDate = *fixed;
    else
        g_fixedDate.reset();
}

size_t RegisteredFontCount() { return g_fonts.size(); }

RegisteredFont GetRegisteredFont(size_t index) {
    if (index >= g_fonts.size()) return {nullptr, 0};
    return {g_fonts[index].data(), g_fonts[index].size()};
}

void ClearRegisteredFonts() { g_fonts.clear(); }

}  // namespace platform
