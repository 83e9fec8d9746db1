// What every reader of the stage's text files shares: the line reader that
// passes over comments and the rest of over-long lines, the field scanner
// that reads numbers and words as the game's formatted scan does, and the
// warnings about lines that will not do what they seem to say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One script file being read: its handle, and its name and line number for
// the messages.
struct StageFile {
    int handle;
    const char* path;
    int lineNumber = 0;
};

// What a line with nothing on it does: passed over like a comment, or the end
// of the file's usable lines (the bullet-pattern files stop at their first
// blank line, so that notes may follow it).
enum class BlankLine { Skip, Ends };

// The next line that is not a comment ("//" first, empty, or a comma first)
// into a buffer of `size` bytes: 0 with the line there, -1 at the end of the
// file (the buffer then keeps what it held) or at a blank line that ends it.
// A line that does not fit is cut and the rest of it passed over, with a
// message.
int32_t ReadScriptLine(char* buffer, int size, StageFile& file, BlankLine blank);

// Opens a stage, filler or pattern file for reading; 0 when it cannot be
// opened. The stage then lacks what the file holds, so the player is told on
// stderr in one line ("stage: cannot open PATH; CONSEQUENCE"), unless the
// file layer has already said why (a pipe, a refused archive); the
// developers' debug message (none when null) goes to the debug output as well.
int OpenStageScriptFile(const char* path, const char* debugMessage, const char* consequence);

// A message on the debug output naming the file and line.
void ScriptWarn(const StageFile& file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The decimal number at the start of text as a float; false when there is
// none or it does not fit a float.
bool ParseDecimal(const char* text, size_t* length, float* value);

// Reads the fields of a line as the game's formatted scan does: a number
// skips blanks first and is the longest one at the cursor (what follows it is
// left for the next field); a word is cut at its width. Numbers too large for
// a whole number stop at its ends, and floats that are not finite are refused.
class LineScanner {
public:
    enum class Result { Ok, End, Bad };

    explicit LineScanner(const char* text) : p_(text) {}

    Result Int(int32_t* out);
    Result Float(float* out);
    // A word up to the next blank, at most size − 1 characters.
    Result Text(char* out, size_t size);
    template <size_t N>
    Result Text(char (&out)[N]) {
        return Text(out, N);
    }
    // The characters up to `stop` (blanks included, none skipped first), at
    // least one and at most size − 1: the scan's "%[^,]".
    Result Until(char stop, char* out, size_t size);
    template <size_t N>
    Result Until(char stop, char (&out)[N]) {
        return Until(stop, out, N);
    }
    // Exactly this character next (no blanks skipped).
    bool Literal(char c);
    // Blanks skipped; false at the end of the text.
    bool SkipBlanks();

    // The token at the cursor, for a message.
    std::string Token() const;

private:
    const char* p_;
};

// One field of a comma-separated line: 'd' a whole number (int32_t), 'f' a
// float, 's' the characters up to the next comma into a buffer of `size`.
struct CommaField {
    char type;
    void* out;
    size_t size = 0;
};

// Scans "field,field,..." as the game's formatted scan does with the fields'
// conversions joined by commas: numbers skip blanks before them, a comma must
// follow a field at once. Returns how many fields were read before the first
// one that is missing or not of its type.
int ScanCommaFields(const char* text, const CommaField* fields, int count);
template <int N>
int ScanCommaFields(const char* text, const CommaField (&fields)[N]) {
    return ScanCommaFields(text, fields, N);
}
