// A page of a plain CP932 text file in a translucent box, in the TrueType
// Gothic face: CTextFileReader hands out the file's lines with tabs
// expanded, CTextWindow keeps one page of them, breaks over-long lines by
// their drawn width without splitting a double-byte character, and ends the
// page at a "<next>" marker or when it is full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TextBox {
    int16_t left, top, right, bottom;
};

// CP932 lead and trail bytes of a double-byte character.
bool IsCp932Lead(unsigned char byte);
bool IsCp932Trail(unsigned char byte);
// The length in bytes (1 or 2) of the character at `pos`: 2 only when a lead
// byte has its trail inside the text.
size_t Cp932CharLength(const std::string& text, size_t pos);
// Every tab replaced by blanks up to the next multiple of 8 bytes.
std::string ExpandTabs(const std::string& line);

class CTextFileReader {
public:
    static constexpr int kReadBuffer = 500;

    explicit CTextFileReader(const char* path);
    ~CTextFileReader();
    CTextFileReader(const CTextFileReader&) = delete;
    CTextFileReader& operator=(const CTextFileReader&) = delete;

    // The next line (or the current one again after DeliverAgain, or at the
    // end of the file); empty for a file that failed to open.
    const std::string& ReadLine();
    // The next ReadLine hands out the current line once more: a line that did
    // not fit on a full page starts the next one.
    void DeliverAgain() { deliverNewLine_ = false; }
    bool Finished() const { return finished_; }
    bool Opened() const { return opened_; }

private:
    bool opened_ = false;
    bool finished_ = false;
    int handle_ = 0;
    std::string line_;
    bool deliverNewLine_ = true;
};

class CTextWindow {
public:
    static constexpr int kLineHeight = 20;
    static constexpr int kPageFull = 2;

    CTextWindow(TextBox box, TextBox text);
    ~CTextWindow();
    CTextWindow(const CTextWindow&) = delete;
    CTextWindow& operator=(const CTextWindow&) = delete;

    // Every page line empty, back to the first line.
    void StartPage();
    // Puts `line` on the page at the current line. Returns 0, or kPageFull
    // when the page became full and this line has to start the next page.
    int AddLine(const std::string& line);
    // Starts a page and fills it from the reader until the file ends or the
    // page is full; a line left over starts the next call's page.
    void FillPage(CTextFileReader& reader);

    void DrawBackground() const;
    void DrawText() const;

    int Font() const { return font_; }
    int LinesPerPage() const { return linesPerPage_; }
    int MaxBytesPerLine() const { return maxBytesPerLine_; }
    bool PageFull() const { return pageFull_; }
    int LastLineShown() const { return lastLineShown_; }
    // The page's lines 0..LastLineShown (none on an empty page).
    std::vector<std::string> ShownLines() const;

private:
    // The longest head of `line` (whole characters) that draws within the
    // text rectangle's width; at least one character, so that a character
    // wider than the rectangle is shown clipped rather than pushed on for ever.
    size_t FitBytes(const std::string& line) const;
    void ContinueLine(const std::string& rest);

    int font_ = -1;
    int lineGap_ = 0;
    int linesPerPage_ = 0;
    int maxBytesPerLine_ = 0;
    TextBox box_;
    TextBox text_;
    int currentLine_ = 0;
    int lastLineShown_ = 0;
    bool pageFull_ = false;
    std::vector<std::string> lines_;
};
