// Inside the GIS stand-in: the per-object part of a writer (map dump, SVG) formatted on
// several threads. The objects are split into consecutive blocks; worker threads format
// blocks into held text of their own while the calling thread hands the finished blocks to
// the sink in order. Only a few blocks are in flight at once, so a large map is still never
// held whole, and no thread outlives the call.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "gis/textout.h"

namespace qostub {

// How a writer spreads its objects over threads. The defaults let it choose by the number
// of objects; tests and measurements set them.
struct QoWriterThreads {
    int threads = 0;          // 0: by the map's size and the processors; 1: the calling thread
    size_t blockObjects = 0;  // objects per block; 0: the writer's own number
};

// Formats objects into the CTextOut it was made with, keeping its own caches from one call
// to the next. One is made per thread, with the number of formatters that share the work,
// so that each can keep smaller caches than one alone would: a thread's memory comes on top
// of the process's. Each is used on its thread alone.
class CBlockFormatter {
public:
    virtual ~CBlockFormatter() = default;
    // Writes objects [begin, end).
    virtual void Format(size_t begin, size_t end) = 0;
};
using QoMakeFormatter =
    std::function<std::unique_ptr<CBlockFormatter>(CTextOut& out, unsigned share)>;

// What a writer tells WriteInBlocks about its objects.
struct QoBlockLayout {
    size_t count = 0;         // objects [0, count)
    size_t blockObjects = 0;  // objects per block
    size_t parallelFrom = 0;  // fewer objects than this are written on the calling thread
};

// Writes objects [0, layout.count) to `out`, as one formatter on `out` would: on the calling
// thread alone for a small map or one thread, else in blocks on up to how.threads threads
// (the calling thread helps while it waits). The sink is called on the calling thread only.
// Once it refuses a piece the writing stops and the rest is dropped; the result is out.Ok().
// An exception thrown by a formatter comes out of this call, after every thread has ended.
bool WriteInBlocks(CTextOut& out, const QoBlockLayout& layout, const QoWriterThreads& how,
                   const QoMakeFormatter& make);

}  // namespace qostub
