// The archive switches as the archive layer reads them (files.h sets them).
#pragma once

#include <string>

namespace archive {

bool ArchivesOff();
// The extension archives are looked for with: the one set, or "DXA".
std::string ArchiveExtensionOrDefault();
// The key string handed to the key derivation: null while none is set.
const char* ArchiveKeyStringOrNull();

}  // namespace archive
