/*
 * Reads stage script files a line at a time and scans fields out of each line. ReadScriptLine
 * passes over comment lines. It compares how far the file position moved with the returned length
 * to spot a line the buffer cut short, then drains the rest through SkipRestOfLine. LineScanner
 * keeps one cursor over a line, and its readers move it past a value only when they return Ok.
 * ScanCommaFields drives those readers in order, with commas between fields.
 */
#include "stage/script_scan.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/system.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The longest decimal number at the start of text ([sign] digits [. digits]
// [exponent]): its length, 0 when there is none.
size_t DecimalLength(const char* text) {
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    size_t digits = 0;
    while (text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (text[i] == '.') {
        ++i;
        while (text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers but "-"
    // or "." alone gives 0. For "-.5e3x" the sign, point, digit and exponent give 5.
    if (digits == 0) return 0;
    if (text[i] == 'e' || text[i] == 'E') {
        size_t j = i + 1;
        if (text[j] == '+' || text[j] == '-') ++j;
        // The exponent is taken only when a digit follows it. "2e" and "2e+" give length 1,
        // leaving the 'e' for the next field.
        if (text[j] >= '0' && text[j] <= '9') {
            while (text[j] >= '0' && text[j] <= '9') ++j;
            i = j;
        }
    }
    return i;
}

// Reads on to the end of a line that did not fit the buffer.
void SkipRestOfLine(int handle, int size) {
    std::vector<char> rest(static_cast<size_t>(size));
    for (;;) {
        const int64_t at = FileRead_tell(handle);
        const int got = FileRead_getLine(rest.data(), size, handle);
        // Stops on a read error, once a read moves the position by more than its length (the line
        // end was consumed), or at the end of the file.
        if (got < 0 || FileRead_tell(handle) - at != got || FileRead_eof(handle) != 0) return;
    }
}

}  // namespace

int OpenStageScriptFile(const char* path, const char* debugMessage, const char* consequence) {
    // The count is taken before the open, so a message the file layer gives while opening is
    // noticed and not doubled.
    const uint64_t reported = platform::ReportedErrorCount();
    const int handle = FileRead_open(path, 0);
    if (handle != 0) return handle;
    OutputDebugStringA(debugMessage);
    if (platform::ReportedErrorCount() == reported) ReportError("stage: cannot open %s; %s", path, consequence);
    return 0;
}

void ScriptWarn(const StageFile& file, const char* format, ...) {
    char text[512];
    int used = std::snprintf(text, sizeof text, "stage script: %s line %d: ", file.path, file.lineNumber);
    // If the prefix fails or fills the buffer, it is dropped, so the room handed to vsnprintf
    // stays positive.
    if (used < 0 || used >= static_cast<int>(sizeof text)) used = 0;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text + used, sizeof text - static_cast<size_t>(used), format, args);
    va_end(args);
    std::string line(text);
    line += '\n';
    OutputDebugStringA(line.c_str());
}

int32_t ReadScriptLine(char* buffer, int size, StageFile& file, BlankLine blank) {
    if (FileRead_eof(file.handle) != 0) return -1;
    for (;;) {
        const int64_t before = FileRead_tell(file.handle);
        const int length = FileRead_getLine(buffer, size, file.handle);
        if (length < 0) return -1;
        ++file.lineNumber;
        // Every line read is counted, blank or cut, so messages carry the line's place in the
        // file.
        if (blank == BlankLine::Ends && buffer[0] == '\0') return -1;
        // A line is cut when it fills the buffer without its line end being
        // read: the rest of it is passed over, not read as a line of its own.
        const bool cut = FileRead_tell(file.handle) - before == length && FileRead_eof(file.handle) == 0;
        if (cut) SkipRestOfLine(file.handle, size);
        const bool comment = (buffer[0] == '/' && buffer[1] == '/') || buffer[0] == '\0' || buffer[0] == ',' ||
                             buffer[0] == '\n';
        // Cut comment lines have already been drained but bring no warning.
        if (comment) continue;
        if (cut) ScriptWarn(file, "longer than %d characters: the rest is passed over", size - 1);
        return 0;
    }
}

bool ParseDecimal(const char* text, size_t* length, float* value) {
    const size_t n = DecimalLength(text);
    if (n == 0) return false;
    const std::string number(text, n);
    // strtof gets a copy holding only the accepted characters, so it cannot read past them.
    const float v = std::strtof(number.c_str(), nullptr);
    *length = n;
    if (!std::isfinite(v)) return false;
    *value = v;
    return true;
}

bool LineScanner::SkipBlanks() {
    while (IsBlank(*p_)) ++p_;
    return *p_ != '\0';
}

LineScanner::Result LineScanner::Int(int32_t* out) {
    if (!SkipBlanks()) return Result::End;
    const char* q = p_;
    bool negative = false;
    if (*q == '+' || *q == '-') negative = *q++ == '-';
    // A lone sign is Bad, with the cursor left on the sign.
    if (!(*q >= '0' && *q <= '9')) return Result::Bad;
    int64_t value = 0;
    while (*q >= '0' && *q <= '9') {
        // Growth stops once past INT32_MAX, so the int64 cannot overflow. The clamp then
        // saturates, and "-99999999999" gives INT32_MIN.
        if (value <= INT32_MAX) value = value * 10 + (*q - '0');
        ++q;
    }
    if (negative) value = -value;
    p_ = q;
    *out = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    return Result::Ok;
}

LineScanner::Result LineScanner::Float(float* out) {
    if (!SkipBlanks()) return Result::End;
    size_t n = 0;
    if (!ParseDecimal(p_, &n, out)) return Result::Bad;
    p_ += n;
    return Result::Ok;
}

LineScanner::Result LineScanner::Text(char* out, size_t size) {
    if (!SkipBlanks()) return Result::End;
    size_t n = 0;
    while (p_[n] != '\0' && !IsBlank(p_[n]) && n + 1 < size) ++n;
    std::memcpy(out, p_, n);
    out[n] = '\0';
    p_ += n;
    return Result::Ok;
}

LineScanner::Result LineScanner::Until(char stop, char* out, size_t size) {
    // No blanks are skipped, and a stop character at the cursor gives Bad.
    if (*p_ == '\0') return Result::End;
    size_t n = 0;
    while (p_[n] != '\0' && p_[n] != stop && n + 1 < size) ++n;
    if (n == 0) return Result::Bad;
    std::memcpy(out, p_, n);
    out[n] = '\0';
    p_ += n;
    return Result::Ok;
}

bool LineScanner::Literal(char c) {
    if (*p_ != c) return false;
    ++p_;
    return true;
}

std::string LineScanner::Token() const {
    const char* q = p_;
    while (*q != '\0' && !IsBlank(*q)) ++q;
    return std::string(p_, q);
}

int ScanCommaFields(const char* text, const CommaField* fields, int count) {
    LineScanner scan(text);
    for (int i = 0; i < count; ++i) {
        // No blanks are allowed before a comma, so "1 ,2" yields 1.
        if (i > 0 && !scan.Literal(',')) return i;
        const CommaField& f = fields[i];
        LineScanner::Result result = LineScanner::Result::Bad;
        switch (f.type) {
            case 'd': result = scan.Int(static_cast<int32_t*>(f.out)); break;
            case 'f': result = scan.Float(static_cast<float*>(f.out)); break;
            case 's': result = scan.Until(',', static_cast<char*>(f.out), f.size); break;
            default: break;
        }
        // An unknown type letter counts as a failed field, so the result is the number of fields
        // read before it.
        if (result != LineScanner::Result::Ok) return i;
    }
    return count;
}
