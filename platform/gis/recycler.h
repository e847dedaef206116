// GIS stand-in: memory for the objects a chart makes and drops by the ten thousand (fonts,
// points, line styles and layer collections handed out by property gets, texts measured and
// erased at once). A class that derives from QoRecycled<Self> gets its blocks back from a
// short stack of freed ones instead of the general heap. The stack holds at most kKept
// blocks; more are freed at once, so a map that goes away gives its memory back.
// A derived class of another size uses the general heap. Single-threaded, like the rest of
// the stand-in's map state. Under AddressSanitizer a kept block is poisoned, so that a use
// after its release is still reported.
#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QO_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QO_POISON(p, n) ((void)(p), (void)(n))
#define QO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

template <typename T>
class QoRecycled {
public:
    static constexpr size_t kKept = 64;

    static void* operator new(size_t n) {
        if (n == sizeof(T) && s_nKept > 0) {
            void* p = s_aKept[--s_nKept];
            QO_UNPOISON(p, n);
            return p;
        }
        return ::operator new(n);
    }
    static void operator delete(void* p, size_t n) noexcept {
        if (n == sizeof(T) && s_nKept < kKept) {
            QO_POISON(p, n);
            s_aKept[s_nKept++] = p;
            return;
        }
        ::operator delete(p);
    }

    // Blocks kept for reuse (for tests).
    static size_t KeptBlocks() { return s_nKept; }

private:
    // Blocks stay kept until the process ends; they are reachable from here, not leaked.
    static inline void* s_aKept[kKept] = {};
    static inline size_t s_nKept = 0;
};
