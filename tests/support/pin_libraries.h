// Keeps every shared library loaded so far in memory until the process ends.
//
// The OpenGL driver (Mesa) is loaded and unloaded with each context; what it
// allocates and still points to from its own globals becomes unreachable when
// its code is unmapped, and the leak checker then reports the driver's
// bookkeeping as our leak. Pinning the libraries once a context exists keeps
// that memory reachable, so the leak checker still sees real leaks of ours.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace testsupport {

inline void PinLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) -> int {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    // Loading a library again with RTLD_NODELETE marks it never to be
    // unloaded; RTLD_NOLOAD makes sure nothing new is loaded.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace testsupport
