/*
 * Turns names from the image lists into paths inside the generated game folder, and reads a PNG's
 * declared width and height from its header bytes without decoding the picture.
 */
#include "game_folder.h"

#include <cstdio>
#include <cstring>

std::string GameFile(const char* path) {
    std::string file = std::string(ORBALUNE_GAME_DIR) + "/" + path;
    for (char& c : file)
        if (c == '\\') c = '/';
    return file;
}

bool ReadPngSize(const std::string& file, int* width, int* height) {
    // The 8-byte PNG signature, compared with the file's first bytes.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[24];
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    const bool whole = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    // In a PNG, the 8-byte signature is followed by the IHDR chunk's length at byte 8 and its type
    // at byte 12. Width and height follow as big-endian 32-bit values at bytes 16 and 20.
    if (!whole || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](int at) {
        return int(uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 |
                   uint32_t(head[at + 2]) << 8 | uint32_t(head[at + 3]));
    };
    *width = be32(16);
    *height = be32(20);
    return true;
}
