// GIS stand-in: objects formatted in blocks on several threads reach the sink in order, on
// the calling thread, with only a few blocks ahead of the sink; a small map stays on the
// calling thread; a refused piece or a formatter's exception stops the writing; no thread
// outlives the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "gis/blocks.h"
#include "writer_checks.h"

namespace {

using namespace qostub;

// Writes each object's index on a line of its own; notes the threads it ran on, the worker
// threads that have ended and, before each block, how far it is ahead of the sink.
struct CRecord {
    std::mutex mutex;
    const std::thread::id caller = std::this_thread::get_id();
    std::set<std::thread::id> threads;
    std::atomic<int> workersBegun{0}, workersEnded{0};
    std::atomic<size_t> handedLines{0};
    size_t mostAhead = 0;  // blocks begun beyond those the sink has, at most
    size_t block = 1;
    int throwAt = -1;  // the object whose formatting throws
    // The calling thread formats blocks itself while it would wait, so on a loaded machine it
    // may format them all before a worker runs: with this set, its first block waits (5 s at
    // most) until a worker has begun, so that the workers' path is the one tested.
    bool awaitAWorker = false;
};

// A worker thread's objects go as the thread ends, before a join of it returns: one that
// outlived the call would not have ended yet.
struct CWorkerMark {
    std::atomic<int>* pEnded = nullptr;
    ~CWorkerMark() {
        if (pEnded) ++*pEnded;
    }
};

class CIndexFormatter : public CBlockFormatter {
public:
    CIndexFormatter(CTextOut& out, CRecord& record) : m_out(out), m_record(record) {
        if (std::this_thread::get_id() == record.caller) return;
        thread_local CWorkerMark mark;
        mark.pEnded = &record.workersEnded;
        ++record.workersBegun;
    }
    void Format(size_t begin, size_t end) override {
        if (m_record.awaitAWorker && std::this_thread::get_id() == m_record.caller) {
            for (int i = 0; i < 5000 && m_record.workersBegun == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        {
            std::lock_guard<std::mutex> lock(m_record.mutex);
            m_record.threads.insert(std::this_thread::get_id());
            const size_t handed = m_record.handedLines / m_record.block;
            const size_t block = begin / m_record.block;
            if (block >= handed) m_record.mostAhead = std::max(m_record.mostAhead, block - handed);
        }
        for (size_t i = begin; i < end; ++i) {
            if (static_cast<int>(i) == m_record.throwAt) throw std::runtime_error("formatter");
            m_out.PutInt(i);
            m_out.Put('\n');
        }
    }

private:
    CTextOut& m_out;
    CRecord& m_record;
};

QoMakeFormatter Maker(CRecord& record) {
    return [&record](CTextOut& out, unsigned) -> std::unique_ptr<CBlockFormatter> {
        return std::make_unique<CIndexFormatter>(out, record);
    };
}

std::string Lines(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += std::to_string(i) + "\n";
    return text;
}

TEST(WriterBlocks, ReachTheSinkInOrderOnTheCallingThreadWithFewAhead) {
    const struct {
        int threads;
        size_t block;
    } cases[] = {{2, 1}, {4, 3}, {4, 64}, {8, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE("threads " + std::to_string(c.threads) + ", block " + std::to_string(c.block));
        CRecord record;
        record.block = c.block;
        record.awaitAWorker = true;
        const std::thread::id caller = std::this_thread::get_id();
        std::string text;
        bool onCaller = true;
        // A slow sink, so that the formatters would run far ahead if they could.
        const QoTextSink sink = [&](std::string_view piece) {
            onCaller = onCaller && std::this_thread::get_id() == caller;
            text.append(piece);
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            record.handedLines += static_cast<size_t>(std::count(piece.begin(), piece.end(), '\n'));
            return true;
        };
        CTextOut out(sink);
        out.Put("head:");
        EXPECT_TRUE(WriteInBlocks(out, {1000, 256, 100}, {c.threads, c.block}, Maker(record)));
        out.Put("tail\n");
        EXPECT_TRUE(out.Finish());
        EXPECT_TRUE(SameText(text, "head:" + Lines(1000) + "tail\n"));
        EXPECT_TRUE(onCaller);
        EXPECT_LE(record.mostAhead, 2 * static_cast<size_t>(c.threads));
        EXPECT_GT(record.workersBegun, 0);
        EXPECT_EQ(record.workersEnded, record.workersBegun);
    }
}

TEST(WriterBlocks, ASmallMapOrOneThreadStaysOnTheCallingThread) {
    const struct {
        size_t count;
        int threads;
    } cases[] = {{99, 0}, {5000, 1}, {50, 4}};  // 50: within one block of 64
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        CRecord record;
        std::string text;
        const QoTextSink sink = [&text](std::string_view piece) {
            text.append(piece);
            return true;
        };
        CTextOut out(sink);
        EXPECT_TRUE(WriteInBlocks(out, {c.count, 64, 100}, {c.threads, 0}, Maker(record)));
        EXPECT_TRUE(out.Finish());
        EXPECT_TRUE(SameText(text, Lines(c.count)));
        EXPECT_EQ(record.threads, std::set<std::thread::id>{std::this_thread::get_id()});
    }
}

TEST(WriterBlocks, AFormattersExceptionComesOutAfterEveryThreadHasEnded) {
    for (int throwAt : {0, 17, 2999}) {
        SCOPED_TRACE(throwAt);
        CRecord record;
        record.throwAt = throwAt;
        const QoTextSink sink = [](std::string_view) { return true; };
        CTextOut out(sink);
        EXPECT_THROW(WriteInBlocks(out, {3000, 256, 100}, {4, 10}, Maker(record)),
                     std::runtime_error);
        EXPECT_EQ(record.workersEnded, record.workersBegun);
    }
}

TEST(WriterBlocks, ARefusedPieceStopsThemAndEveryThreadEnds) {
    for (int refused : {1, 2, 7}) {
        SCOPED_TRACE(refused);
        CRecord record;
        CRefusingSink refusing(refused);
        const QoTextSink sink = refusing.Sink();
        CTextOut out(sink);
        EXPECT_FALSE(WriteInBlocks(out, {3000, 256, 100}, {4, 10}, Maker(record)));
        out.Put("tail\n");
        EXPECT_FALSE(out.Finish());
        EXPECT_EQ(refusing.calls, refused);
        EXPECT_TRUE(SameText(refusing.taken, Lines(3000).substr(0, refusing.taken.size())));
        EXPECT_EQ(record.workersEnded, record.workersBegun);
    }
}

}  // namespace
