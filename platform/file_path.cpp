// Loose paths: Windows separators and loose letter case on a POSIX file system.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/multibyte.h"

namespace platform {

namespace {
std::atomic<uint32_t> g_pathCodePage{932};
}  // namespace

void SetPathCodePage(uint32_t codePage) { g_pathCodePage = codePage; }
uint32_t GetPathCodePage() { return g_pathCodePage; }
LeadByteRule PathLeadByteRule() { return LeadRuleOfCodePage(g_pathCodePage); }

std::string ToSlashPath(const char* path) {
    std::string p = path ? path : "";
    const LeadByteRule rule = PathLeadByteRule();
    for (size_t i = 0; i < p.size();) {
        size_t len = CharacterLength(p.data(), i, p.size(), rule);
        if (len == 1 && p[i] == '\\') p[i] = '/';
        i += len;
    }
    return p;
}

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals part ignoring ASCII case; the smallest
// such name when several do, so the choice never depends on directory order.
bool FindCaseInsensitive(const std::string& dir, const std::string& part, std::string* found) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool any = false;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, part.c_str()) == 0 && (!any || *found > e->d_name)) {
            *found = e->d_name;
            any = true;
        }
    }
    closedir(d);
    return any;
}

}  // namespace

std::string ResolveLoosePath(const char* path) {
    std::string p = ToSlashPath(path);
    if (p.empty()) return p;
    // "." and ".." are resolved by the text, as Windows does: "a/x/../b" is
    // "a/b" whether or not "a/x" exists.
    const bool absolute = p[0] == '/';
    std::vector<std::string> parts;
    for (size_t pos = 0; pos <= p.size();) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string part = p.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty() || part == ".") continue;
        if (part != "..")
            parts.push_back(part);
        else if (!parts.empty() && parts.back() != "..")
            parts.pop_back();
        else if (!absolute)
            parts.push_back(part);
    }
    const bool trailingSlash = p.back() == '/' && !parts.empty();
    std::string lexical = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i)
        lexical += parts[i] + (i + 1 < parts.size() || trailingSlash ? "/" : "");
    if (lexical.empty()) return ".";
    if (Exists(lexical)) return lexical;
    // Usually only the last components are missing: keep the longest leading
    // part that exists as it is and look for the rest by letter case.
    auto join = [&](size_t n) {
        std::string joined = absolute ? "/" : "";
        for (size_t i = 0; i < n; ++i) joined += parts[i] + "/";
        return joined;
    };
    size_t exact = parts.size() - 1;
    while (exact > 0 && !Exists(join(exact))) --exact;
    std::string resolved = join(exact);
    for (size_t i = exact; i < parts.size(); ++i) {
        std::string candidate = resolved + parts[i];
        std::string real;
        if (parts[i] != ".." && !Exists(candidate) && FindCaseInsensitive(resolved, parts[i], &real))
            candidate = resolved + real;
        resolved = candidate + (i + 1 < parts.size() || trailingSlash ? "/" : "");
    }
    return resolved;
}

bool MatchLooseWildcard(const char* pattern, const char* name) {
    if (std::string(pattern) == "*.*") pattern = "*";
    // Iterative glob with backtracking to the last '*'.
    const char* starP = nullptr;
    const char* starN = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starP = ++pattern;
            starN = name;
        } else if (*pattern == '?' || (*pattern && UpperAscii(*pattern) == UpperAscii(*name))) {
            ++pattern;
            ++name;
        } else if (starP) {
            pattern = starP;
            name = ++starN;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}

int64_t ClampedSeekTarget(int64_t current, int64_t size, int64_t offset, int origin) {
    int64_t base = origin == 1 ? current : origin == 2 ? size : 0;
    int64_t target = offset > 0 && base > INT64_MAX - offset ? size : base + offset;
    return target < 0 ? 0 : target > size ? size : target;
}

FindTime FindTimeFromUnix(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return FindTime{};
    return FindTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace platform
