// GIS stand-in: a writer's objects formatted in blocks on several threads, handed to the
// sink in order on the calling thread.
#include "gis/blocks.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qostub {

namespace {

// Beyond four threads the calling thread, which hands every byte to the sink, is the limit.
constexpr unsigned kMaxThreads = 4;
// Blocks in flight per thread: one being formatted, one done and waiting for its turn.
constexpr size_t kWindowPerThread = 2;
// Buffers of a piece each made ready for every block in flight: a block's text and one more.
constexpr size_t kStockPieces = 3;

unsigned ThreadsFor(const QoBlockLayout& layout, const QoWriterThreads& how) {
    if (how.threads > 0) return static_cast<unsigned>(how.threads);
    if (layout.count < layout.parallelFrom) return 1;
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
}

class CBlockRun {
public:
    CBlockRun(const QoBlockLayout& layout, size_t blockObjects, unsigned threads,
              const QoMakeFormatter& make)
        : m_count(layout.count),
          m_block(blockObjects),
          m_blocks((layout.count + blockObjects - 1) / blockObjects),
          m_window(kWindowPerThread * threads),
          m_threads(threads),
          m_slots(m_window),
          m_make(make) {
        // The buffers come from the calling thread's heap, which has room from the map's
        // making: a worker's own heap would grow the process by as much.
        for (CSlot& slot : m_slots) slot.text.Stock(kStockPieces);
    }

    bool Run(CTextOut& out) {
        std::vector<std::unique_ptr<CHelper>> helpers;
        for (unsigned i = 0; i < m_threads; ++i) helpers.push_back(std::make_unique<CHelper>());
        std::vector<std::thread> workers;
        workers.reserve(m_threads);  // no allocation once a thread runs
        for (unsigned i = 1; i < m_threads; ++i) {
            try {
                workers.emplace_back([this, &h = *helpers[i]] { Work(h); });
            } catch (...) {  // no thread or no memory for one
                break;       // fewer threads: the calling thread formats what is left
            }
        }
        try {
            HandInOrder(out, *helpers[0]);
        } catch (...) {
            Fail(std::current_exception());
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_room.notify_all();
        for (std::thread& t : workers) t.join();
        if (m_error) std::rethrow_exception(m_error);
        return out.Ok();
    }

private:
    struct CSlot {
        CHeldText text;
        bool done = false;
    };
    // A formatter of the thread's own, writing into the held text of the block it formats.
    struct CHelper {
        CTextOut out{static_cast<CHeldText*>(nullptr)};
        std::unique_ptr<CBlockFormatter> formatter;
    };

    // Under the lock: takes the next block when there is one and the window has room for it.
    bool Claim(size_t* pBlock) {
        if (m_stop || m_next >= m_blocks || m_next >= m_handed + m_window) return false;
        *pBlock = m_next++;
        return true;
    }
    // Without the lock: the slot is the claimer's until it is marked done.
    void Format(CHelper& h, size_t block) {
        // A claimed block lies in the window, so its slot is no other block's.
        assert(block < m_blocks && block < m_next);
        h.out.Hold(&m_slots[block % m_window].text);
        if (!h.formatter) h.formatter = m_make(h.out, m_threads);
        const size_t begin = block * m_block;
        h.formatter->Format(begin, std::min(m_count, begin + m_block));
        h.out.Finish();
    }
    // Under the lock.
    void Done(size_t block) {
        assert(block >= m_handed && block < m_handed + m_window && !m_slots[block % m_window].done);
        m_slots[block % m_window].done = true;
        if (block == m_handed) m_ready.notify_one();
    }
    void Fail(std::exception_ptr error) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_error) m_error = error;
            m_stop = true;
        }
        m_ready.notify_one();
        m_room.notify_all();
    }

    void Work(CHelper& h) {
        try {
            std::unique_lock<std::mutex> lock(m_mutex);
            for (;;) {
                m_room.wait(lock, [this] {
                    return m_stop || m_next >= m_blocks || m_next < m_handed + m_window;
                });
                size_t block = 0;
                if (!Claim(&block)) return;
                lock.unlock();
                Format(h, block);
                lock.lock();
                Done(block);
            }
        } catch (...) {
            Fail(std::current_exception());
        }
    }

    // The calling thread: each block in turn, formatting one itself while it would wait.
    void HandInOrder(CTextOut& out, CHelper& h) {
        for (size_t block = 0; block < m_blocks && out.Ok(); ++block) {
            CSlot& slot = m_slots[block % m_window];
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                while (!slot.done) {
                    if (m_error) return;
                    size_t other = 0;
                    if (Claim(&other)) {
                        lock.unlock();
                        Format(h, other);
                        lock.lock();
                        Done(other);
                    } else {
                        m_ready.wait(lock);
                    }
                }
            }
            assert(m_handed == block);
            out.PutHeld(slot.text);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                slot.text.Clear();
                slot.done = false;
                ++m_handed;
            }
            m_room.notify_one();  // room for one more block
        }
    }

    const size_t m_count, m_block, m_blocks, m_window;
    const unsigned m_threads;
    std::vector<CSlot> m_slots;
    const QoMakeFormatter& m_make;

    std::mutex m_mutex;
    std::condition_variable m_ready;  // the block to hand next is done, or a thread failed
    std::condition_variable m_room;   // the window has room again, or the run stops
    size_t m_next = 0;                // the next block to claim
    size_t m_handed = 0;              // blocks handed to the sink
    bool m_stop = false;
    std::exception_ptr m_error;
};

}  // namespace

bool WriteInBlocks(CTextOut& out, const QoBlockLayout& layout, const QoWriterThreads& how,
                   const QoMakeFormatter& make) {
    const size_t blockObjects =
        std::max<size_t>(1, how.blockObjects ? how.blockObjects : layout.blockObjects);
    const unsigned threads = ThreadsFor(layout, how);
    if (threads <= 1 || layout.count <= blockObjects) {
        make(out, 1)->Format(0, layout.count);
        return out.Ok();
    }
    CBlockRun run(layout, blockObjects, threads, make);
    return run.Run(out);
}

}  // namespace qostub
