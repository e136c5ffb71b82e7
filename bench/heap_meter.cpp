/*
 * Replaces the C allocation functions with versions that forward to glibc's internal entry points
 * and keep a running byte count and its peak. A block is counted after it is obtained and
 * discounted before it is released, sized by malloc_usable_size both times so the figures cancel.
 * The counters are atomics shared by all threads.
 */
#include "heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void added(void* p) {
    if (!p) return;
    const std::size_t now =
        inUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t old = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads old, so the loop ends once another thread has stored a peak at
    // least as high.
    while (now > old && !peak.compare_exchange_weak(old, now, std::memory_order_relaxed)) {
    }
}

void removed(void* p) {
    if (p) inUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(std::size_t n) {
    void* p = __libc_malloc(n);
    added(p);
    return p;
}

void* calloc(std::size_t n, std::size_t size) {
    void* p = __libc_calloc(n, size);
    added(p);
    return p;
}

void* realloc(void* old, std::size_t n) {
    // The old size must be read first, since a successful realloc may free the block.
    removed(old);
    void* p = __libc_realloc(old, n);
    if (p)
        added(p);
    else if (old && n)
        added(old);  // the old block stays when growing fails
    return p;
}

void free(void* p) {
    removed(p);
    __libc_free(p);
}

void* memalign(std::size_t align, std::size_t n) {
    void* p = __libc_memalign(align, n);
    added(p);
    return p;
}

void* aligned_alloc(std::size_t align, std::size_t n) {
    return memalign(align, n);
}

int posix_memalign(void** out, std::size_t align, std::size_t n) {
    void* p = __libc_memalign(align, n);
    if (!p) return ENOMEM;
    added(p);
    *out = p;
    return 0;
}

}  // extern "C"

namespace ordax::bench {

std::size_t heapInUse() {
    return inUse.load();
}
void resetHeapPeak() {
    peak.store(inUse.load());
}
std::size_t heapPeak() {
    return peak.load();
}

}  // namespace ordax::bench
