// The archive switches. They are written on the main thread at start-up,
// before any file is opened; they take effect at the next archive opened.
#include "archive/archive_settings.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"

#ifndef ORBALUNE_ARCHIVE_KEY
#define ORBALUNE_ARCHIVE_KEY "quvesta"
#endif

namespace {

int g_archivesOff = 0;
char g_extension[64] = "";
int g_keySet = 0;
char g_keyString[13] = "";

}  // namespace

int SetUseArchive(int use) {
    const int off = use == 0 ? 1 : 0;
    if (off == g_archivesOff) return 0;
    // A table installed by a caller stays in place.
    const bool wasDefault = IsDefaultStreamFunctions() != 0;
    g_archivesOff = off;
    if (wasDefault) InstallStreamFunctions(nullptr);
    return 0;
}

int SetArchiveExtension(const char* extension) {
    size_t n = extension ? std::strlen(extension) : 0;
    if (n == 0 || n >= sizeof g_extension) n = 0;
    std::memcpy(g_extension, extension ? extension : "", n);
    g_extension[n] = 0;
    return 0;
}

int SetArchiveKeyString(const char* key) {
    g_keySet = key ? 1 : 0;
    g_keyString[0] = 0;
    if (key) {
        size_t n = std::min(std::strlen(key), sizeof g_keyString - 1);
        std::memcpy(g_keyString, key, n);
        g_keyString[n] = 0;
    }
    return 0;
}

const char* GetBuildArchiveKeyString() { return ORBALUNE_ARCHIVE_KEY; }

namespace archive {

bool ArchivesOff() { return g_archivesOff != 0; }
std::string ArchiveExtensionOrDefault() { return g_extension[0] ? g_extension : "DXA"; }
const char* ArchiveKeyStringOrNull() { return g_keySet ? g_keyString : nullptr; }

}  // namespace archive
