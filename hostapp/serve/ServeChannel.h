// The one crossing between the HTTP threads of jxtp-host serve and the thread that owns the
// module, the toolkit and the map: a queue of the person's input going in, and the state
// that the owner last published coming out. Nothing else is shared.
//
// Input: Push never blocks; a pointer move pushed right behind another not yet taken
// replaces it, so that moves are coalesced to the owner's pace. A request that needs an
// answer (a file upload or download) carries a promise that the owner keeps.
// State: every Publish makes a new snapshot with the next version; Read waits (up to a time)
// for one newer than the version the reader has.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>

// What the owner answers to a request.
struct CServeReply {
    int status = 200;      // an HTTP status
    std::string type;      // content type
    std::string body;      // the bytes, or a message (UTF-8) when status is not 200
    std::string fileName;  // for downloads: the name offered to the person (UTF-8)
};

// One piece of the person's input. Coordinates are pixels: in the map's window for map
// input, in the dialog's picture for dialog input.
struct CServeInput {
    // launch, escape, end, resize, move, click, pan, zoom (map);
    // mouse (down, up, move, dblclick in `what`), wheel, key, text (dialogs);
    // answer (message box), filedialog (`what`: choose, cancel, folder);
    // upload, download (with a reply); sync (a mark x, shown in the state once played)
    std::string kind;
    std::string what;
    int x = 0, y = 0;
    int vk = 0;
    bool ctrl = false, shift = false, button = false;
    double amount = 0.0;  // wheel steps (down positive), zoom factor
    std::string text;     // UTF-8: typed text, a file name, a folder
    std::string body;     // uploaded bytes
    std::shared_ptr<std::promise<CServeReply>> reply;
};

struct CServeSnapshot {
    uint64_t version = 0;
    std::string state;                           // JSON, UTF-8
    std::shared_ptr<const std::string> picture;  // SVG of the open dialog, or null
    std::shared_ptr<const std::string> map;      // SVG of the map
};

class CServeChannel {
public:
    void Push(CServeInput input);
    // Owner: the next input; false once a stop has been asked for (even with input queued).
    bool Wait(CServeInput* pInput);
    // Owner: the next input if there is one now, without waiting.
    bool Poll(CServeInput* pInput);
    void RequestStop();
    bool Stopping() const;

    // Owner: publishes a new state (the version is set here). A null picture or map keeps
    // the one published before, unless bClearPicture.
    void Publish(std::string state, std::shared_ptr<const std::string> picture,
                 std::shared_ptr<const std::string> map, bool bClearPicture);
    uint64_t Version() const;
    // A snapshot newer than `since`, waiting up to timeoutMs for one; the current snapshot
    // when none came (or when a stop has been asked for).
    CServeSnapshot Read(uint64_t since, int timeoutMs) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_inputReady;
    mutable std::condition_variable m_published;
    std::deque<CServeInput> m_aInput;
    bool m_bStop = false;
    CServeSnapshot m_snapshot;
};
