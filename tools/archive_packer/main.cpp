// orbalune_pack: turns a directory into an archive the game reads in its place.
//   orbalune_pack [options] DIRECTORY [ARCHIVE]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/archive_writer.h"

#ifndef ORBALUNE_ARCHIVE_KEY
// Default key string, used unless the build defines ORBALUNE_ARCHIVE_KEY first; main copies it
// into the options, where --key replaces it and --no-key clears it.
#define ORBALUNE_ARCHIVE_KEY "quvesta"
#endif

namespace {

constexpr const char* kUsage =
    "usage: orbalune_pack [options] DIRECTORY [ARCHIVE]\n"
    "Packs DIRECTORY into ARCHIVE (default: DIRECTORY.dat beside it).\n"
    "  --version N        archive version 0 to 4 (default 4; 0 and 1 store every file)\n"
    "  --codepage N       code page of the names, version 4: 932 (default), 949, 950, 936\n"
    "  --key TEXT         key string, 1 to 12 characters (default: the build's key)\n"
    "  --no-key           scramble with the fixed key used when no key string is set\n"
    "  --alternative-key  scramble with the alternative key\n"
    "  --store            store every file uncompressed\n"
    "  --compress-all     compress every file, even where that makes it larger\n";

// Accepts only a whole base-10 number within low..high inclusive, and leaves out unchanged on
// failure. An empty text, trailing characters ("4x" stops at 'x') or an out-of-range value all
// fail. An overflow also fails, because strtol then clamps to the long limits, which lie outside
// any range used here.
bool ParseNumber(const char* text, long low, long high, long* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < low || v > high) return false;
    *out = v;
    return true;
}

// Exit status 2 marks a usage error, apart from 1 for a failed pack or write and 0 for success.
int Usage(const char* why) {
    if (why) std::fprintf(stderr, "orbalune_pack: %s\n", why);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    archive::ArchiveWriteOptions options;
    options.keyString = ORBALUNE_ARCHIVE_KEY;
    std::string directory, output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long n = 0;
        // Checked before argv[++i] is read, so an option given as the last argument is refused
        // instead of reading past argv.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            if (!hasValue || !ParseNumber(argv[++i], 0, 4, &n)) return Usage("--version takes 0 to 4");
            options.version = static_cast<uint16_t>(n);
        } else if (arg == "--codepage") {
            if (!hasValue || !ParseNumber(argv[++i], 1, 65535, &n)) return Usage("--codepage takes a code page number");
            options.codePage = static_cast<uint32_t>(n);
        } else if (arg == "--key") {
            if (!hasValue) return Usage("--key takes a text");
            std::string key = argv[++i];
            if (key.empty() || key.size() > 12) return Usage("the key string has 1 to 12 characters");
            options.keyString = key;
        } else if (arg == "--no-key") {
            options.keyString.reset();
        } else if (arg == "--alternative-key") {
            options.alternativeKey = true;
        } else if (arg == "--store") {
            options.compression = archive::Compression::kNever;
        } else if (arg == "--compress-all") {
            options.compression = archive::Compression::kAlways;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage(("unknown option " + arg).c_str());
        } else if (directory.empty()) {
            directory = arg;
        } else if (output.empty()) {
            output = arg;
        } else {
            return Usage("too many arguments");
        }
    }
    if (directory.empty()) return Usage("no directory given");
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    if (output.empty()) output = directory + ".dat";

    archive::ArchiveWriterEntry root;
    std::string error;
    std::vector<uint8_t> bytes;
    // The archive is built only if the tree was read; either step fills error with the message
    // printed below.
    if (!archive::ReadDirectoryTree(directory, &root, &error) || !archive::WriteArchive(root, options, &bytes, &error)) {
        std::fprintf(stderr, "orbalune_pack: %s\n", error.c_str());
        return 1;
    }
    // Written beside the target and renamed over it, so a reader never sees
    // half an archive.
    const std::string temporary = output + ".tmp";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs whenever the file opened, and its failure also fails the write, since buffered
    // bytes may be lost there.
    if (f) ok = std::fclose(f) == 0 && ok;
    // On any failure the temporary file is deleted and the target is left as it was.
    if (!ok || std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "orbalune_pack: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s: %zu bytes\n", output.c_str(), bytes.size());
    return 0;
}
