/*
 * Turns an entry tree into an archive image: a header, then every file's bytes, then a name table,
 * a file-head table and a directory table. Builder walks the tree twice in the same breadth-first
 * order. The first pass works out where each directory's heads will sit in the file table. The
 * second emits names, heads, directory records and data, so the offsets from the first pass match
 * the bytes of the second. WriteArchive scrambles the built image with the options' key, and
 * ReadDirectoryTree fills an entry tree from the file system to feed it.
 */
#include "archive/archive_writer.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "archive/archive_lz.h"
#include "archive/name_search_form.h"

namespace archive {

namespace {

// Attribute written into a file's head; directory heads use kDirectoryAttribute instead.
constexpr uint32_t kFileAttribute = 0x20;

// Stores the reason only when the caller passed somewhere to put it, and returns false so that
// each check can end with return Fail(...).
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Appends the first size bytes of the record's memory; passing a smaller size writes the shorter
// header or head of an older version from the same struct.
template <class T>
void Append(std::vector<uint8_t>* out, const T& record, size_t size = sizeof(T)) {
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    out->insert(out->end(), p, p + size);
}

class Builder {
public:
    // headSize_ is the per-version head size, used both to space heads in the offset pass and to
    // emit them; before version 4 names are split by the default character set whatever the code
    // page.
    explicit Builder(const ArchiveWriteOptions& o) : options_(o), headSize_(FileHeadSize(o.version)) {
        charset_ = o.version >= 4 ? CharacterSetFromCodePage(o.codePage) : ArchiveCharacterSet::kDefault;
    }

    bool Build(const ArchiveWriterEntry& root, std::vector<uint8_t>* out, std::string* error) {
        // Every failure returns before out is cleared at the end, so a failed build leaves out as
        // it was.
        if (options_.version > kMaxArchiveVersion) return Fail(error, "version must be 0 to 4");
        if (!root.isDirectory) return Fail(error, "the root must be a directory");

        // Directories in breadth-first order; each one's entries lie together
        // in the file table, after the root's own entry.
        std::vector<const ArchiveWriterEntry*> dirs{&root};
        // ownHead[d] is the file-table offset of directory d's own head, parent[d] the offset of
        // its parent's record in the directory table, first[d] the offset of its first child head;
        // cursor starts past the root's head at 0. With head size H, a root of three children
        // whose second is a directory gives first[0] = H, and that directory gets ownHead 2H and
        // parent 0; cursor becomes 4H, which is that directory's first.
        std::vector<uint32_t> ownHead{0}, parent{kNoParent}, first;
        uint64_t cursor = headSize_;
        for (size_t d = 0; d < dirs.size(); ++d) {
            first.push_back(static_cast<uint32_t>(cursor));
            const auto& children = dirs[d]->children;
            for (size_t k = 0; k < children.size(); ++k) {
                if (!children[k].isDirectory) continue;
                dirs.push_back(&children[k]);
                ownHead.push_back(static_cast<uint32_t>(cursor + k * headSize_));
                parent.push_back(static_cast<uint32_t>(d * sizeof(ArchiveDirectory)));
            }
            cursor += children.size() * headSize_;
            // File-table offsets are stored in 32 bits, so the pass stops once the heads would
            // reach past that.
            if (cursor > UINT32_MAX) return Fail(error, "too many entries");
        }

        std::vector<uint8_t> names, files, directories, data;
        const uint32_t headerSize = HeaderSize(options_.version);
        // The root's name is the empty string at offset 0 of the name table, and its head, with
        // name offset 0 and record offset 0, is the first in the file table.
        if (!AddName("", &names, error)) return false;
        AppendHead(&files, Head(0, kDirectoryAttribute, root, 0, 0, kNotCompressed));
        size_t nextDir = 1;
        for (size_t d = 0; d < dirs.size(); ++d) {
            // Case clashes are checked per directory, since names only have to differ among
            // siblings.
            if (!DistinctNames(*dirs[d], error)) return false;
            // Records are appended in the order of dirs, so record d sits at d *
            // sizeof(ArchiveDirectory), the offset the first pass stored as parent.
            ArchiveDirectory record{ownHead[d], parent[d], static_cast<uint32_t>(dirs[d]->children.size()), first[d]};
            Append(&directories, record);
            for (const ArchiveWriterEntry& child : dirs[d]->children) {
                uint32_t nameOffset = static_cast<uint32_t>(names.size());
                if (!AddName(child.name, &names, error)) return false;
                if (child.isDirectory) {
                    // nextDir counts directory children in the order the first pass pushed them
                    // onto dirs, so this offset names the record written when that directory's
                    // turn comes; it starts at 1 because the root's record is 0.
                    uint32_t recordOffset = static_cast<uint32_t>(nextDir++ * sizeof(ArchiveDirectory));
                    AppendHead(&files, Head(nameOffset, kDirectoryAttribute, child, recordOffset, 0, kNotCompressed));
                    continue;
                }
                // Checked against the uncompressed size before StoreData runs; data offsets are
                // 32-bit.
                if (data.size() + child.data.size() > UINT32_MAX) return Fail(error, "archive larger than 4 GiB");
                uint32_t dataOffset = static_cast<uint32_t>(data.size());
                uint32_t compressed = StoreData(child.data, &data);
                AppendHead(&files, Head(nameOffset, kFileAttribute, child, dataOffset,
                                        static_cast<uint32_t>(child.data.size()), compressed));
            }
        }

        // The tables follow the header and data. Within them the file table starts after the names
        // and the directory table after names and heads, which are the two offsets passed in the
        // header below.
        const uint64_t tablesOffset = uint64_t{headerSize} + data.size();
        const uint64_t tablesSize = names.size() + files.size() + directories.size();
        if (tablesOffset + tablesSize > UINT32_MAX) return Fail(error, "archive larger than 4 GiB");
        ArchiveHeader header{kArchiveMagic,
                             options_.version,
                             static_cast<uint32_t>(tablesSize),
                             headerSize,
                             static_cast<uint32_t>(tablesOffset),
                             static_cast<uint32_t>(names.size()),
                             static_cast<uint32_t>(names.size() + files.size()),
                             options_.version >= 4 ? options_.codePage : 0};
        out->clear();
        // Only headerSize bytes of the header struct are written, matching the chosen version.
        Append(out, header, headerSize);
        out->insert(out->end(), data.begin(), data.end());
        out->insert(out->end(), names.begin(), names.end());
        out->insert(out->end(), files.begin(), files.end());
        out->insert(out->end(), directories.begin(), directories.end());
        return true;
    }

private:
    // For a directory, offset is its record offset in the directory table and size is 0; for a
    // file, offset is relative to the start of the data and size is the uncompressed length. The
    // write time fills both of the later time fields.
    static ArchiveFileHead Head(uint32_t name, uint32_t attributes, const ArchiveWriterEntry& e, uint32_t offset,
                                uint32_t size, uint32_t compressed) {
        return ArchiveFileHead{name, attributes, e.creationTime, e.lastWriteTime, e.lastWriteTime, offset, size, compressed};
    }

    // Names inside an archive are compared in their search form: two names
    // that differ only in letter case would hide one another.
    bool DistinctNames(const ArchiveWriterEntry& dir, std::string* error) const {
        std::set<std::string> forms;
        for (const ArchiveWriterEntry& child : dir.children) {
            NameSearchForm form;
            if (!MakeNameSearchForm(charset_, child.name.c_str(), &form, nullptr)) continue;  // AddName reports it
            // The key is the padded, upper-cased form, so "a.txt" and "A.TXT" give the same key
            // and the second sibling is refused.
            if (!forms.insert(std::string(reinterpret_cast<char*>(form.bytes), size_t{form.length4} * 4)).second)
                return Fail(error, "names differ only in letter case: " + child.name);
        }
        return true;
    }

    void AppendHead(std::vector<uint8_t>* files, const ArchiveFileHead& head) const { Append(files, head, headSize_); }

    // An entry is the name record with the form's length and parity, then the form's length4 * 4
    // bytes, then the name as given with a NUL. The name is refused when it holds a NUL, when it
    // is too long, or when it holds a separator outside a two-byte character: the form stops
    // there, so used falls short, e.g. "a/b" reads 1 byte of 3.
    bool AddName(const std::string& name, std::vector<uint8_t>* names, std::string* error) const {
        NameSearchForm form;
        size_t used = 0;
        if (name.find('\0') != std::string::npos || !MakeNameSearchForm(charset_, name.c_str(), &form, &used) ||
            used != name.size())
            return Fail(error, "name cannot be stored: " + name);
        Append(names, ArchiveNameEntry{form.length4, form.parity});
        names->insert(names->end(), form.bytes, form.bytes + size_t{form.length4} * 4);
        names->insert(names->end(), name.begin(), name.end());
        names->push_back(0);
        return true;
    }

    // Appends the file's bytes as stored; returns the compressed size, or
    // kNotCompressed when it is stored as it is.
    uint32_t StoreData(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* data) const {
        // Versions before 2 never compress. kWhenSmaller keeps the block only when it is strictly
        // smaller, so an empty file or one that does not shrink is stored as it is; kAlways keeps
        // the block even when it is larger.
        if (options_.version >= 2 && options_.compression != Compression::kNever) {
            std::vector<uint8_t> block = EncodeArchiveData(bytes.data(), bytes.size());
            if (options_.compression == Compression::kAlways || block.size() < bytes.size()) {
                data->insert(data->end(), block.begin(), block.end());
                return static_cast<uint32_t>(block.size());
            }
        }
        data->insert(data->end(), bytes.begin(), bytes.end());
        return kNotCompressed;
    }

    const ArchiveWriteOptions& options_;
    const uint32_t headSize_;
    ArchiveCharacterSet charset_;
};

}  // namespace

ArchiveKey WriterKey(const ArchiveWriteOptions& options) {
    // The alternative key takes precedence over any key string; without a key string, null is
    // passed to MakeArchiveKey.
    if (options.alternativeKey) return AlternativeArchiveKey();
    ArchiveKey key;
    MakeArchiveKey(options.keyString ? options.keyString->c_str() : nullptr, &key);
    return key;
}

bool BuildArchiveImage(const ArchiveWriterEntry& root, const ArchiveWriteOptions& options, std::vector<uint8_t>* out,
                       std::string* error) {
    return Builder(options).Build(root, out, error);
}

bool WriteArchive(const ArchiveWriterEntry& root, const ArchiveWriteOptions& options, std::vector<uint8_t>* out,
                  std::string* error) {
    if (!BuildArchiveImage(root, options, out, error)) return false;
    // The whole image from offset 0 is scrambled in place, header included.
    XorWithArchiveKey(out->size(), out->data(), 0, WriterKey(options));
    return true;
}

bool ReadDirectoryTree(const std::string& path, ArchiveWriterEntry* root, std::string* error) {
    struct stat st {};
    // Also fails for a path that exists but is not a directory.
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Fail(error, "not a directory: " + path);
    root->isDirectory = true;
    // A directory takes its modification time as both creation and write time; no separate
    // creation time is read.
    root->lastWriteTime = root->creationTime = FileTimeFromUnix(st.st_mtime);
    DIR* d = opendir(path.c_str());
    if (!d) return Fail(error, "cannot list " + path);
    std::vector<std::string> names;
    // Skipping . and .. keeps the walk from looping on itself or climbing to the parent.
    while (dirent* e = readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    closedir(d);
    // The order a loose search lists them in, so the game meets files in the
    // same order packed or not.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return platform::NameListingLess(a.c_str(), b.c_str()); });
    for (const std::string& name : names) {
        const std::string child = path + "/" + name;
        // An entry that can no longer be stat'ed after the listing is skipped, not reported.
        if (stat(child.c_str(), &st) != 0) continue;
        ArchiveWriterEntry entry;
        entry.name = name;
        if (S_ISDIR(st.st_mode)) {
            // A failure anywhere below ends the whole read; root keeps the children already added.
            if (!ReadDirectoryTree(child, &entry, error)) return false;
        } else if (S_ISREG(st.st_mode)) {
            std::ifstream in(child, std::ios::binary);
            entry.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            // Reading to the end sets eof along with fail, which counts as success; fail without
            // eof is a read error.
            if (!in.good() && !in.eof()) return Fail(error, "cannot read " + child);
            entry.lastWriteTime = entry.creationTime = FileTimeFromUnix(st.st_mtime);
        } else {
            // Entries that are neither regular files nor directories are left out; stat follows
            // links, so a link is kept by what it points to.
            continue;
        }
        root->children.push_back(std::move(entry));
    }
    return true;
}

}  // namespace archive
