#include "core/pair_list_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/file_replace.h"

namespace fileio {

namespace {

constexpr const char* kHeader = "orbalune save pair";
constexpr const char* kEnd = "end";

// The whole of text as a number of the base, or false (strtoull alone would
// take leading blanks and a sign).
bool ParseNumber(const std::string& text, int base, unsigned long long* out) {
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text[0]))) return false;
    errno = 0;
    char* end = nullptr;
    *out = std::strtoull(text.c_str(), &end, base);
    return *end == '\0' && errno == 0;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// One line's entry; false for a line no version of the game writes.
bool ParseEntry(const std::string& line, Entry* e) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 2 || f.size() > 4) return false;
    e->save = f[0];
    e->tempName = f[1];
    if (f.size() == 3) {
        const size_t colon = f[2].find(':');
        e->known = Known::ByInode;
        return colon != std::string::npos && ParseNumber(f[2].substr(0, colon), 10, &e->device) &&
               ParseNumber(f[2].substr(colon + 1), 10, &e->inode);
    }
    if (f.size() == 4) {
        unsigned long long crc = 0;
        e->known = Known::ByContent;
        if (f[3].size() != 8 || !ParseNumber(f[2], 10, &e->size) || !ParseNumber(f[3], 16, &crc)) return false;
        e->crc = static_cast<uint32_t>(crc);
    }
    return true;
}

// Drops the CR that something turning the list's line ends into CRLF left;
// true when there was one.
bool DropCr(std::string* line) {
    if (line->empty() || line->back() != '\r') return false;
    line->pop_back();
    return true;
}

// The end line, CRLF ends too: the list is complete all the same, though its
// lines are then not as the game writes them.
bool IsEndLine(std::string line) {
    DropCr(&line);
    return line == kEnd;
}

}  // namespace

std::string PairListBody(const std::vector<Replacement>& prepared) {
    std::string body = std::string(kHeader) + "\n";
    for (const Replacement& r : prepared) {
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(r.crc));
        body += NameOf(r.path) + "\t" + NameOf(r.temp) + "\t" + std::to_string(r.size) + "\t" + crc + "\n";
    }
    return body;
}

std::string PairListEnd() { return std::string(kEnd) + "\n"; }

ListText ParsePairList(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // a line cut off half-way
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    ListText list;
    size_t count = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if (IsEndLine(lines[i])) {
            list.complete = true;
            count = i;
            break;
        }
    for (size_t i = 0; i < count; ++i) {
        std::string line = lines[i];
        bool exact = !DropCr(&line);
        Entry e;
        if (i == 0) {
            exact = exact && line == kHeader;
        } else if (!ParseEntry(line, &e)) {
            exact = false;
            const std::vector<std::string> f = Fields(line);
            if (f.size() >= 2)
                e = Entry{f[0], f[1]};
            else if (list.unknownLine == 0)
                list.unknownLine = i + 1;
        }
        if (i > 0 && !e.save.empty()) {
            e.line = i + 1;
            list.entries.push_back(std::move(e));
        }
        if (!exact && list.badLine == 0) list.badLine = i + 1;
    }
    // The game writes its header first and nothing after the end line.
    if (list.complete && count == 0) list.badLine = list.unknownLine = 1;
    if (list.complete && list.badLine == 0 && count + 1 < lines.size()) list.badLine = list.unknownLine = count + 2;
    if (!list.complete) list.badLine = list.unknownLine = 0;  // cut off: the save never happened, whatever it says
    return list;
}

bool ReadPairList(int fd, ListText* list) {
    std::string text(size_t(kMaxListBytes), '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = pread(fd, text.data() + got, text.size() - got, off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += size_t(n);
    }
    text.resize(got);
    *list = ParsePairList(text);
    return true;
}

Copy LookAt(const std::string& path, const Entry& e, int* error) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return Copy::Gone;
        if (errno == ELOOP) return Copy::Other;  // a link: never a copy the game wrote
        *error = errno;
        return Copy::CannotTell;
    }
    struct stat st {};
    Copy found = Copy::Same;
    if (fstat(fd, &st) != 0) {
        *error = errno;
        found = Copy::CannotTell;
    } else if (!S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) != e.size) {
        found = Copy::Other;
    }
    unsigned long long got = 0;
    uint32_t crc = 0;
    char buffer[16 * 1024];
    while (found == Copy::Same) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = errno;
            found = Copy::CannotTell;
        } else if (n == 0) {
            if (got != e.size || crc != e.crc) found = Copy::Other;
            break;
        } else if ((got += static_cast<unsigned long long>(n)) > e.size) {
            found = Copy::Other;
        } else {
            crc = Crc32(buffer, size_t(n), crc);
        }
    }
    close(fd);
    return found;
}

}  // namespace fileio
