// Counts the heap allocations a thread makes while it asks to be counted:
// every form of the global operator new, and (outside the sanitizer build,
// whose runtime owns malloc) malloc, calloc and realloc as well, which is
// where the C libraries under the platform (the GL driver, SDL) allocate.
//
// Include this in exactly ONE source file of a program: it replaces the
// global operator new and delete (and malloc) for the whole program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace alloccount {

struct Counts {
    uint64_t news = 0;     // operator new, of any form
    uint64_t mallocs = 0;  // malloc, calloc and realloc (0 where not counted)
};

namespace detail {
inline thread_local bool t_counting = false;
inline thread_local bool t_trace = false;
inline thread_local Counts t_counts;
inline void CountNew() {
    if (!t_counting) return;
    ++t_counts.news;
    if (t_trace) {
        // Where a counted allocation comes from, for finding it: the raw
        // return addresses (addr2line turns them into lines).
        t_counting = false;
        void* frames[24];
        const int n = backtrace(frames, 24);
        backtrace_symbols_fd(frames, n, 2);
        write(2, "--\n", 3);
        t_counting = true;
    }
}
}  // namespace detail

// Whether malloc is counted in this build.
#if defined(__SANITIZE_ADDRESS__)
#define ORBALUNE_COUNTS_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define ORBALUNE_COUNTS_MALLOC 0
#endif
#endif
#ifndef ORBALUNE_COUNTS_MALLOC
#define ORBALUNE_COUNTS_MALLOC 1
#endif
constexpr bool kCountsMalloc = ORBALUNE_COUNTS_MALLOC != 0;

// The calling thread's allocations between construction and Stop (or the
// end of the scope).
class Scope {
public:
    // `trace`: every counted operator new prints its call stack to stderr.
    explicit Scope(bool trace = false) {
        detail::t_counts = Counts{};
        detail::t_trace = trace;
        detail::t_counting = true;
    }
    ~Scope() { detail::t_counting = detail::t_trace = false; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    Counts Stop() {
        detail::t_counting = false;
        return detail::t_counts;
    }
};

}  // namespace alloccount

#if ORBALUNE_COUNTS_MALLOC
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* malloc(size_t n) {
    if (alloccount::detail::t_counting) ++alloccount::detail::t_counts.mallocs;
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t count, size_t n) {
    if (alloccount::detail::t_counting) ++alloccount::detail::t_counts.mallocs;
    return __libc_calloc(count, n);
}
extern "C" void* realloc(void* p, size_t n) {
    if (alloccount::detail::t_counting) ++alloccount::detail::t_counts.mallocs;
    return __libc_realloc(p, n);
}
#endif

namespace alloccount::detail {
inline void* New(std::size_t n) {
    CountNew();
    // malloc itself is not counted twice: operator new is the count.
    const bool was = t_counting;
    t_counting = false;
    void* p = std::malloc(n ? n : 1);
    t_counting = was;
    return p;
}
inline void* NewAligned(std::size_t n, std::align_val_t align) {
    CountNew();
    const std::size_t a = std::size_t(align);
    const std::size_t rounded = n == 0 ? a : (n + a - 1) / a * a;  // aligned_alloc takes whole multiples
    const bool was = t_counting;
    t_counting = false;
    void* p = std::aligned_alloc(a, rounded);
    t_counting = was;
    return p;
}
}  // namespace alloccount::detail

void* operator new(std::size_t n) {
    if (void* p = alloccount::detail::New(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = alloccount::detail::New(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return alloccount::detail::New(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return alloccount::detail::New(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = alloccount::detail::NewAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = alloccount::detail::NewAligned(n, a)) return p;
    throw std::bad_alloc();
}
// Everything above comes from malloc or aligned_alloc, which free releases.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
