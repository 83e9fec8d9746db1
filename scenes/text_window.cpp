#include "scenes/text_window.h"

#include "platform/platform.h"

namespace {

// "IPA Pゴシック" in CP932, the encoding every text reaches the font layer in.
constexpr const char* kFace = "IPA P\x83\x53\x83\x56\x83\x62\x83\x4e";
constexpr int kFontSize = 20;
constexpr int kTabStop = 8;
constexpr const char* kNextMarker = "<next>";

}  // namespace

bool IsCp932Lead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

bool IsCp932Trail(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

size_t Cp932CharLength(const std::string& text, size_t pos) {
    if (pos + 1 < text.size() && IsCp932Lead(static_cast<unsigned char>(text[pos])) &&
        IsCp932Trail(static_cast<unsigned char>(text[pos + 1])))
        return 2;
    return 1;
}

// The line grows as it needs to: a line full of tabs may become up to eight
// times longer than the buffer it was read into.
std::string ExpandTabs(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '\t')
            out.append(kTabStop - out.size() % kTabStop, ' ');
        else
            out += c;
    }
    return out;
}

CTextFileReader::CTextFileReader(const char* path) {
    handle_ = FileRead_open(path, 0);
    opened_ = handle_ != 0;
}

CTextFileReader::~CTextFileReader() {
    if (opened_) FileRead_close(handle_);
}

const std::string& CTextFileReader::ReadLine() {
    if (finished_) return line_;
    if (!deliverNewLine_) {
        deliverNewLine_ = true;
        return line_;
    }
    if (handle_ == 0 || FileRead_eof(handle_) == 1) {
        finished_ = true;
        return line_;
    }
    char buffer[kReadBuffer];
    const int got = FileRead_getLine(buffer, kReadBuffer, handle_);
    if (got < 0) {
        finished_ = true;
        return line_;
    }
    if (FileRead_eof(handle_) == 1) finished_ = true;
    line_ = ExpandTabs(std::string(buffer, static_cast<size_t>(got)));
    return line_;
}

CTextWindow::CTextWindow(TextBox box, TextBox text) : box_(box), text_(text) {
    font_ = CreateFontToHandle(kFace, kFontSize, -1, FONTTYPE_ANTIALIASING, -1, -1, 0, -1);
    linesPerPage_ = (text_.bottom - text_.top) / kLineHeight;
    if (linesPerPage_ > 0) {
        lines_.assign(static_cast<size_t>(linesPerPage_), std::string());
        // A font that failed (or has no width) measures every line.
        const int cell = font_ > 0 ? GetFontCellWidth(font_) : 0;
        maxBytesPerLine_ = cell > 0 ? 2 * ((text_.right - text_.left) / cell) : 0;
    } else {
        linesPerPage_ = 0;
    }
}

CTextWindow::~CTextWindow() {
    if (font_ > 0) DeleteFont(font_);
}

void CTextWindow::StartPage() {
    for (std::string& line : lines_) line.clear();
    currentLine_ = 0;
    lastLineShown_ = 0;
    pageFull_ = false;
}

size_t CTextWindow::FitBytes(const std::string& line) const {
    const int width = text_.right - text_.left;
    // The longest head whose width fits (at least one character). A head's
    // width is the sum of its characters' advances, so the advances are added
    // one character at a time and the walk stops at the first character that
    // does not fit: time linear in the width, not a new measure of every
    // head. Character boundaries come from the start, so a double-byte
    // character is never cut whatever bytes precede it.
    std::vector<size_t> ends;
    int64_t sum = 0;
    for (size_t pos = 0; pos < line.size();) {
        const size_t next = pos + Cp932CharLength(line, pos);
        const int advance = GetStringWidthWithFont(line.c_str() + pos, static_cast<int>(next - pos), font_);
        if (advance < 0) return line.size();  // no font: nothing is measured, the line stays whole
        ends.push_back(next);
        sum += advance;
        if (sum > width) break;
        pos = next;
    }
    // One measure of the head found (with the character that did not fit)
    // confirms it; the walk back by whole heads stays for a font whose widths
    // do not add up.
    size_t i = ends.size();
    while (i > 1 && GetStringWidthWithFont(line.c_str(), static_cast<int>(ends[i - 1]), font_) > width) --i;
    return i == 0 ? 0 : ends[i - 1];
}

int CTextWindow::AddLine(const std::string& line) {
    if (linesPerPage_ == 0 || pageFull_) return 0;
    std::string& current = lines_[static_cast<size_t>(currentLine_)];
    current = line;
    const size_t n = current.size();
    if (static_cast<int>(n) >= maxBytesPerLine_) {
        const size_t k = FitBytes(current);
        if (k < n) {
            if (currentLine_ == linesPerPage_ - 1) {
                current.clear();
                lastLineShown_ = currentLine_ - 1;
                pageFull_ = true;
                return kPageFull;
            }
            const std::string rest = current.substr(k);
            current.resize(k);
            ++currentLine_;
            lastLineShown_ = currentLine_;
            ContinueLine(rest);
            return 0;
        }
    }
    const size_t marker = current.find(kNextMarker);
    if (marker != std::string::npos) {
        current.resize(marker);
        lastLineShown_ = currentLine_;
        pageFull_ = true;
        return 0;
    }
    lastLineShown_ = currentLine_;
    if (currentLine_ == linesPerPage_ - 1)
        pageFull_ = true;
    else
        ++currentLine_;
    return 0;
}

void CTextWindow::ContinueLine(const std::string& rest) {
    if (pageFull_) return;
    AddLine(rest);
}

void CTextWindow::FillPage(CTextFileReader& reader) {
    StartPage();
    if (linesPerPage_ == 0) return;
    while (!reader.Finished() && !pageFull_) {
        const std::string line = reader.ReadLine();
        if (pageFull_) break;
        if (AddLine(line) == kPageFull) {
            reader.DeliverAgain();
            break;
        }
    }
}

std::vector<std::string> CTextWindow::ShownLines() const {
    if (linesPerPage_ == 0 || lastLineShown_ < 0) return {};
    return std::vector<std::string>(lines_.begin(), lines_.begin() + lastLineShown_ + 1);
}

void CTextWindow::DrawBackground() const {
    SetBlendMode(BLEND_ALPHA, 200);
    DrawBox(box_.left, box_.top, box_.right, box_.bottom, GetColorValue(140, 200, 200), 1);
    DrawBox(box_.left, box_.top, box_.right, box_.bottom, GetColorValue(180, 245, 230), 0);
    SetBlendMode(BLEND_NONE, 150);
}

void CTextWindow::DrawText() const {
    SetDrawArea(text_.left, text_.top, text_.right, text_.bottom);
    const std::vector<std::string> shown = ShownLines();
    for (size_t i = 0; i < shown.size(); ++i)
        DrawStringWithFont(text_.left, text_.top + (kLineHeight + lineGap_) * static_cast<int>(i), shown[i].c_str(),
                           GetColorValue(0, 0, 0), font_, 0);
    ResetDrawArea();
}
