// The input queue and the published state between the HTTP threads and the owner thread.
#include "ServeChannel.h"

#include <chrono>

void CServeChannel::Push(CServeInput input) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // After a stop the queue is no longer read, so a request with a promise is answered here, and
    // input without one is dropped. The lock is released first, so the answer is not given while
    // holding it.
    if (m_bStop) {
        lock.unlock();
        if (input.reply) input.reply->set_value({503, "text/plain", "the session has ended", ""});
        return;
    }
    // Only the last entry is compared, so order is kept: move, click, move stays three entries.
    // Dialog moves merge only when their button flag is the same, which keeps a drag apart from
    // plain movement.
    if (input.kind == "move" && !m_aInput.empty() && m_aInput.back().kind == "move")
        m_aInput.back() = std::move(input);
    else if (input.kind == "mouse" && input.what == "move" && !m_aInput.empty() &&
             m_aInput.back().kind == "mouse" && m_aInput.back().what == "move" &&
             m_aInput.back().button == input.button)
        m_aInput.back() = std::move(input);
    else
        m_aInput.push_back(std::move(input));
    m_inputReady.notify_one();
}

bool CServeChannel::Wait(CServeInput* pInput) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_inputReady.wait(lock, [this] { return m_bStop || !m_aInput.empty(); });
    if (m_bStop) return false;
    *pInput = std::move(m_aInput.front());
    m_aInput.pop_front();
    return true;
}

bool CServeChannel::Poll(CServeInput* pInput) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bStop || m_aInput.empty()) return false;
    *pInput = std::move(m_aInput.front());
    m_aInput.pop_front();
    return true;
}

void CServeChannel::RequestStop() {
    std::deque<CServeInput> dropped;
    {
        // The flag is set and the queue emptied under one lock, so a Push comes either before, and
        // is answered below, or after, and sees the flag.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
        dropped.swap(m_aInput);
    }
    // Requests still waiting for an answer get one, so that no HTTP thread hangs.
    for (CServeInput& in : dropped)
        if (in.reply) in.reply->set_value({503, "text/plain", "the session has ended", ""});
    m_inputReady.notify_all();
    m_published.notify_all();
}

bool CServeChannel::Stopping() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bStop;
}

void CServeChannel::Publish(std::string state, std::shared_ptr<const std::string> picture,
                            std::shared_ptr<const std::string> map, bool bClearPicture) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The count starts at 0, so the first publish is version 1 and a reader with since 0 waits for
    // it.
    ++m_snapshot.version;
    m_snapshot.state = std::move(state);
    // A new picture replaces the old one whatever the flag; a null one does so only with the flag.
    // The map cannot be cleared.
    if (picture || bClearPicture) m_snapshot.picture = std::move(picture);
    if (map) m_snapshot.map = std::move(map);
    m_published.notify_all();
}

uint64_t CServeChannel::Version() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_snapshot.version;
}

CServeSnapshot CServeChannel::Read(uint64_t since, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    // A reader at version 5 that finds 7 gets 7 at once; 6 is not kept.
    m_published.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [&] { return m_bStop || m_snapshot.version > since; });
    return m_snapshot;
}
