// A line reader for the Metasequoia text format. Blocks open with a line
// ending in "{" and close with a line "}"; the reader knows "Material",
// "Object" with its "vertex" and "face" blocks, and steps over every other
// block (Scene, BVertex, vertexattr, ...) by counting braces.
#include "platform/model_mqo.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace platform {
namespace {

using std::string_view;

// Blanks, tabs and carriage returns go from both ends, so a file with CRLF line ends reads like
// one with LF, and a closing line is exactly "}" however it was indented.
string_view Trim(string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// substr stops at the end of s, so a line shorter than the prefix simply compares unequal.
bool StartsWith(string_view s, string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Numbers separated by blanks, as many as fit in `out`; returns how many.
template <class T>
int ParseNumbers(string_view s, T* out, int max) {
    // Stops at the first text that is not a number, so "1 2 x 3" gives two numbers. A leading '+'
    // is stepped over because from_chars does not take one.
    int n = 0;
    const char* p = s.data();
    const char* end = s.data() + s.size();
    while (n < max) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '+')) ++p;
        if (p >= end) break;
        T value{};
        auto [next, ec] = std::from_chars(p, end, value);
        // No characters used, or a parse error other than out of range, ends the list here.
        if (next == p || (ec != std::errc() && ec != std::errc::result_out_of_range)) break;
        if (ec == std::errc::result_out_of_range) value = T{};  // too large to hold: no usable number
        if constexpr (!std::is_floating_point_v<T>)
            if (ec == std::errc::result_out_of_range) value = T(-1);  // an index nothing can have
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(value)) value = 0;
        out[n++] = value;
        p = next;
    }
    return n;
}

// The text inside "key(" ... ")" where key starts a word of the line.
bool Argument(string_view line, string_view key, string_view& inside) {
    // The key must start the line or follow a blank, so looking for "V" in "4 V(0 1 2 3) UV(0 0 1
    // 0 1 1 0 1)" skips the V inside "UV". A match not followed by '(' is passed over and the
    // search goes on; an unclosed bracket ends it with false.
    for (size_t at = line.find(key); at != string_view::npos; at = line.find(key, at + 1)) {
        if (at > 0 && line[at - 1] != ' ' && line[at - 1] != '\t') continue;
        const size_t open = at + key.size();
        if (open >= line.size() || line[open] != '(') continue;
        const size_t close = line.find(')', open + 1);
        if (close == string_view::npos) return false;
        inside = line.substr(open + 1, close - open - 1);
        return true;
    }
    return false;
}

// The first "quoted" text of s.
string_view Quoted(string_view s) {
    // Without a pair of quotes the result is empty, so a material or object with no quoted name
    // gets an empty name.
    const size_t a = s.find('"');
    if (a == string_view::npos) return {};
    const size_t b = s.find('"', a + 1);
    return b == string_view::npos ? string_view{} : s.substr(a + 1, b - a - 1);
}

// Hands out the text one trimmed line at a time. The view does not own the bytes, so they must
// outlive the parse. A last line without '\n' is still read, and a trailing '\n' yields no extra
// empty line.
class Reader {
public:
    Reader(const char* data, size_t size) : text_(data, size) {}

    bool Next(string_view& line) {
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        if (end == string_view::npos) end = text_.size();
        line = Trim(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return true;
    }

private:
    string_view text_;
    size_t pos_ = 0;
};

// Checked after trimming, so "vertex 8 {" and "Scene{" both open a block.
bool OpensBlock(string_view line) { return !line.empty() && line.back() == '{'; }

// Steps to the end of a block whose opening line was just read.
bool SkipBlock(Reader& r) {
    // Counts nested openings so an unknown block with inner blocks is stepped over whole; false
    // when the text ends before the matching "}".
    int depth = 1;
    string_view line;
    while (r.Next(line)) {
        if (line == "}") {
            if (--depth == 0) return true;
        } else if (OpensBlock(line)) {
            ++depth;
        }
    }
    return false;
}

MqoMaterial ReadMaterial(string_view line) {
    MqoMaterial m;
    m.name = std::string(Quoted(line));
    string_view arg;
    if (Argument(line, "col", arg)) {
        // Components the file leaves out stay 1: "col(0.5 0.2)" gives r 0.5, g 0.2, b 1, a 1.
        float c[4] = {1, 1, 1, 1};
        ParseNumbers(arg, c, 4);
        m.r = c[0], m.g = c[1], m.b = c[2], m.a = c[3];
    }
    if (Argument(line, "tex", arg)) m.texture = std::string(Quoted(arg));
    return m;
}

// False when the face is left out.
bool ReadFace(string_view line, size_t vertexCount, MqoFace& f) {
    // The corner count comes first on the line and only 3 or 4 is kept.
    int count = 0;
    if (ParseNumbers(line, &count, 1) != 1 || (count != 3 && count != 4)) return false;
    string_view arg;
    if (!Argument(line, "V", arg)) return false;
    long long v[4] = {};
    // V must hold exactly as many indices as the corner count.
    if (ParseNumbers(arg, v, 4) != count) return false;
    for (int i = 0; i < count; ++i) {
        // vertexCount is the number of vertices read so far in this object, so a face block that
        // comes before the object's vertex block loses every face.
        if (v[i] < 0 || size_t(v[i]) >= vertexCount) return false;
        f.v[i] = int(v[i]);
    }
    f.count = count;
    // The material is kept as written here; Run sets names outside the material list to -1 once
    // everything is read.
    if (Argument(line, "M", arg)) ParseNumbers(arg, &f.material, 1);
    // uv is a contiguous 4x2 float array, so count * 2 numbers fill the corners in order; corners
    // the file leaves out keep 0.
    if (Argument(line, "UV", arg)) ParseNumbers(arg, &f.uv[0][0], count * 2);
    return true;
}

class Parser {
public:
    Parser(const char* data, size_t size, MqoModel& out, std::string& error)
        : reader_(data, size), out_(out), error_(error) {}

    bool Run() {
        string_view line;
        // The first line decides: anything not starting with the header is refused before any
        // block is read.
        if (!reader_.Next(line) || !StartsWith(line, "Metasequoia Document")) return Fail("not a Metasequoia document");
        while (reader_.Next(line)) {
            // Reading also stops without "Eof" when the text runs out, and that still counts as
            // success.
            if (line == "Eof") break;
            if (StartsWith(line, "Material") && OpensBlock(line)) {
                if (!Materials()) return false;
            } else if (StartsWith(line, "Object") && OpensBlock(line)) {
                if (out_.objects.size() >= kMqoMaxObjects) return Fail("too many objects");
                out_.objects.emplace_back();
                out_.objects.back().name = std::string(Quoted(line));
                if (!Object(out_.objects.back())) return false;
            } else if (OpensBlock(line)) {
                if (!SkipBlock(reader_)) return Fail("the file ends inside a block");
            }
        }
        // Materials named by faces but missing from the file draw white.
        for (MqoObject& o : out_.objects)
            for (MqoFace& f : o.faces)
                if (f.material < 0 || size_t(f.material) >= out_.materials.size()) f.material = -1;
        return true;
    }

private:
    bool Fail(const char* why) {
        error_ = why;
        return false;
    }

    bool Materials() {
        string_view line;
        while (reader_.Next(line)) {
            if (line == "}") return true;
            if (line.empty()) continue;
            if (out_.materials.size() >= kMqoMaxMaterials) return Fail("too many materials");
            out_.materials.push_back(ReadMaterial(line));
        }
        return Fail("the file ends inside the materials");
    }

    bool Object(MqoObject& o) {
        string_view line;
        while (reader_.Next(line)) {
            if (line == "}") return true;
            // The space after "vertex" keeps blocks such as "vertexattr" out of here; they fall to
            // the generic skip.
            if (StartsWith(line, "vertex ") && OpensBlock(line)) {
                if (!Vertices(o)) return false;
            } else if (StartsWith(line, "face ") && OpensBlock(line)) {
                if (!Faces(o)) return false;
            } else if (OpensBlock(line)) {
                if (!SkipBlock(reader_)) return Fail("the file ends inside a block");
            } else if (StartsWith(line, "visible ")) {
                // A "visible" line with no number keeps this non-zero default, so the object stays
                // visible.
                int v = 15;
                ParseNumbers(line.substr(8), &v, 1);
                o.visible = v != 0;
            } else if (StartsWith(line, "facet ")) {
                // A "facet" line with no number leaves the default angle.
                ParseNumbers(line.substr(6), &o.facet, 1);
            }
        }
        return Fail("the file ends inside an object");
    }

    bool Vertices(MqoObject& o) {
        string_view line;
        while (reader_.Next(line)) {
            if (line == "}") return true;
            float p[3] = {};
            // Lines with fewer than three numbers are passed over without being counted among the
            // dropped faces.
            if (ParseNumbers(line, p, 3) != 3) continue;  // a broken line is no vertex
            // The counter covers every object in the file, so the vertex limit is for the whole
            // document, not each object.
            if (++vertexTotal_ > kMqoMaxVertices) return Fail("too many vertices");
            o.vertices.push_back({p[0], p[1], p[2]});
        }
        return Fail("the file ends inside a vertex list");
    }

    bool Faces(MqoObject& o) {
        string_view line;
        while (reader_.Next(line)) {
            if (line == "}") return true;
            if (line.empty()) continue;
            MqoFace f;
            if (!ReadFace(line, o.vertices.size(), f)) {
                ++out_.droppedFaces;
                continue;
            }
            // Also file-wide; a face is counted only once it has passed ReadFace.
            if (++faceTotal_ > kMqoMaxFaces) return Fail("too many faces");
            o.faces.push_back(f);
        }
        return Fail("the file ends inside a face list");
    }

    Reader reader_;
    MqoModel& out_;
    std::string& error_;
    size_t vertexTotal_ = 0, faceTotal_ = 0;
};

}  // namespace

// On failure `out` keeps what was read before the failing point, along with the reason in `error`.
bool ParseMqo(const char* data, size_t size, MqoModel& out, std::string& error) {
    out = MqoModel{};
    error.clear();
    if (!data || size == 0) {
        error = "the file is empty";
        return false;
    }
    return Parser(data, size, out, error).Run();
}

}  // namespace platform
