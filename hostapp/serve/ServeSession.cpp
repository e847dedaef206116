// The owner thread's session: the host's side (map, command events) and what it publishes.
#include "ServeSession.h"

#include <nlohmann/json.hpp>

#include "ServeMapSvg.h"
#include "ServePaths.h"
#include "command/CommandEvents.h"
#include "text/gbk.h"
#include "toolkit/app.h"
#include "toolkit/controls/caption.h"
#include "toolkit/dialog.h"
#include "toolkit/filedlg.h"
#include "toolkit/messages.h"
#include "toolkit/msgbox.h"

namespace {

// The literals here and the texts from the map and toolkit are GBK, while the state is JSON, whose
// dump() throws on bytes that are not valid UTF-8, so they pass through here first.
std::string Utf8(const std::string& gbk) { return GbkToUtf8Lossy(gbk); }

}  // namespace

CServeSession::CServeSession(const CommandModule& module, CServeChannel& channel, std::string home)
    : m_module(module),
      m_channel(channel),
      m_home(std::move(home)),
      m_pictureSource(&WindowPicture) {
    AttachMapAsHost(m_module, m_map);
}

// The module is held by reference and outlives the session, so it must let go of the map here,
// before m_map is destroyed with the other members.
CServeSession::~CServeSession() { m_module.AttachQoMap(nullptr); }

void CServeSession::Run() {
    CUserScope scope(this);
    // Forced, so that the first state comes with a rendered map even if the tracker would see no
    // change.
    Publish(true);
    CServeInput in;
    while (m_channel.Wait(&in)) {
        if (Common(in)) {
            Publish();
            continue;
        }
        MapInput(in);
        // Only a pointer move is known to leave the committed objects alone.
        Publish(in.kind != "move");
    }
}

// The modal loops take their input from here. What Common handles is published and never reaches
// them; a stop becomes an exception, which unwinds the open loop and its guards.
CServeInput CServeSession::Next() {
    for (;;) {
        CServeInput in;
        if (!m_channel.Wait(&in)) throw CUserFailure("the session has ended");
        if (!Common(in)) return in;
        Publish();
    }
}

// Returns true when the input is used up, even if its values were refused, and false when the
// caller must play it. The note is ended first, so this happens for either result and whatever is
// open.
bool CServeSession::Common(const CServeInput& in) {
    EndNote(in);
    if (in.kind == "upload") {
        Upload(in);
    } else if (in.kind == "download") {
        Download(in);
    } else if (in.kind == "sync") {
        // A mark the page (or a test) waits for: everything queued before it has been played.
        m_nSync = in.x;
    } else if (in.kind == "resize") {
        if (in.x > 0 && in.y > 0 && in.x <= 10000 && in.y <= 10000) {
            m_map.SetWindowRect({0, 0, in.x, in.y});
            // The stage is the screen a dialog is dragged on.
            StandInSetScreenSize(in.x, in.y);
        }
    } else if (in.kind == "pan") {
        const CQuokkaMapControl::CView s = m_map.View();
        // The origin is the map point at the window's top left, and map y grows upward while pixel
        // y grows downward, hence the opposite signs. At 2 units per pixel, a pan of 10 pixels
        // right lowers originX by 20, and the drawing moves right with the pointer.
        m_map.SetView(s.originX - in.x * s.unitsPerPixel, s.originY + in.y * s.unitsPerPixel,
                      s.unitsPerPixel);
    } else if (in.kind == "zoom") {
        // The map point under the pointer stays under it.
        const CQuokkaMapControl::CView s = m_map.View();
        // Written as a negated range so that a NaN is dropped too; both limits are excluded.
        if (!(in.amount > 0.01 && in.amount < 100.0)) return true;
        const double upp = s.unitsPerPixel * in.amount;
        const double mx = s.originX + in.x * s.unitsPerPixel;
        const double my = s.originY - in.y * s.unitsPerPixel;
        // With originX 0, 2 units per pixel, in.x 100 and amount 0.5, mx is 200 and upp 1, so the
        // new originX is 100 and pixel 100 still shows 200.
        m_map.SetView(mx - in.x * upp, my + in.y * upp, upp);
    } else {
        return false;
    }
    return true;
}

void CServeSession::MapInput(const CServeInput& in) {
    if (in.kind == "launch") {
        m_bRunningCommand = true;
        // LaunchCommand may stay in modal loops for long before it returns, so the running flag is
        // published ahead of it.
        Publish();
        const BOOL launched = m_module.LaunchCommand();
        m_bRunningCommand = false;
        if (!launched) m_note = Utf8("命令未能启动");
    } else if (in.kind == "move" || in.kind == "click") {
        RECT rc;
        m_map.GetWindowRect(&rc);
        // The events below carry zeros for their coordinates, so the cursor must already stand at
        // the input's point, in screen pixels.
        StandInSetCursorPos(static_cast<LONG>(rc.left + in.x), static_cast<LONG>(rc.top + in.y));
        const CQuokkaMapControl::CView v = m_map.View();
        m_bPointer = true;
        m_dPointerX = v.originX + in.x * v.unitsPerPixel;
        m_dPointerY = v.originY - in.y * v.unitsPerPixel;
        m_module.MouseStatus(cmdevent::kMove, 0, 0);
        // A click follows a move to the same point, so the command has had the pointer there even
        // when the page sent no move before.
        if (in.kind == "click") m_module.MouseStatus(cmdevent::kClick, 0, 0);
    } else if (in.kind == "escape") {
        m_module.MouseStatus(cmdevent::kKey, VK_ESCAPE, 0);
    } else if (in.kind == "key") {
        if (in.vk > 0 && in.vk < 256) m_module.MouseStatus(cmdevent::kKey, in.vk, 0);
    } else if (in.kind == "end") {
        m_module.MouseStatus(cmdevent::kEnd, 0, 0);
    }
    // Input meant for a dialog that has closed meanwhile is dropped.
}

// The tracker and the picture version are brought up to date before StateJson reads them, so the
// state names the same map and picture that are sent with it.
void CServeSession::Publish(bool bForceMap) {
    std::shared_ptr<const std::string> map = m_mapTracker.Update(m_map, bForceMap);
    if (map) map = std::make_shared<const std::string>(PageMapSvg(*map));
    std::shared_ptr<const std::string> picture;
    // A message box comes before a file dialog, and that before a dialog; StateJson chooses its
    // mode in the same order. The box's picture is drawn once when it opens, a dialog's anew at
    // each publish.
    if (m_pBox) {
        picture = m_pBoxPicture;
    } else if (!m_aDialogs.empty() && !m_file.pInfo) {
        picture = std::make_shared<const std::string>(m_pictureSource(*m_aDialogs.back()));
        ++m_nPictureVersion;
    }
    const bool clear = !picture;
    m_channel.Publish(StateJson(), picture, map, clear);
}

void CServeSession::PublishClosed(CDialog& dialog) {
    // Only the outermost dialog counts: after a nested one the loop below it publishes again by
    // itself.
    if (m_aDialogs.size() != 1 || m_aDialogs.back() != &dialog || m_pBox || m_file.pInfo) return;
    // Taken off for the moment so that the state reads as mode "map". It must go back on, since
    // the guard in RunModal pops once more and would otherwise pop an empty vector.
    m_aDialogs.pop_back();
    Publish();
    m_aDialogs.push_back(&dialog);  // the modal loop's own pop takes it off
}

std::string CServeSession::StateJson() {
    using nlohmann::json;
    const CQuokkaMapControl::CView s = m_map.View();
    CRect rc;
    m_map.GetWindowRect(&rc);
    json j;
    j["prompt"] = Utf8(m_map.Prompt());
    j["status"] = m_map.CommandStatus();
    j["step"] = m_map.CommandStep();
    // Who holds the map, for the page's words: no command, this one, or another.
    const int32_t status = m_map.CommandStatus();
    j["command"] = status == 0 ? "idle" : status == kOwnStatus ? "own" : "other";
    j["objects"] = m_map.ObjectCount();
    j["modified"] = m_map.Modified();
    j["running"] = m_bRunningCommand;
    j["view"] = {{"x", s.originX},
                 {"y", s.originY},
                 {"upp", s.unitsPerPixel},
                 {"w", rc.Width()},
                 {"h", rc.Height()}};
    j["map"] = m_mapTracker.Version();
    j["follow"] = {m_mapTracker.OffsetX(), m_mapTracker.OffsetY()};
    // Null until the first move or click on the map has been played.
    j["pointer"] = m_bPointer ? json{m_dPointerX, m_dPointerY} : json();
    j["note"] = m_note;
    j["sync"] = m_nSync;
    if (m_pBox) {
        j["mode"] = "message";
        json buttons = json::array();
        // Indexed by the Win32 button ids, IDOK (1) to IDNO (7); IDYES is 6 and gives the seventh
        // entry. An id outside that range gets the empty name.
        static const char* const kNames[] = {"",     "确定", "取消", "中止",
                                             "重试", "忽略", "是",   "否"};
        for (int id : MessageBoxButtons(m_pBox->buttons)) {
            json b = {{"id", id}, {"name", Utf8(kNames[id >= 1 && id <= 7 ? id : 0])}};
            for (const CPictureButton& p : m_aBoxButtons)
                if (p.id == id) b["rect"] = {p.x, p.y, p.w, p.h};
            buttons.push_back(b);
        }
        j["message"] = {{"text", Utf8(m_pBox->text)},
                        {"caption", Utf8(m_pBox->caption)},
                        {"buttons", buttons},
                        {"default", m_pBox->defaultButton},
                        {"picture", m_nBoxPictureVersion}};
    } else if (m_file.pInfo) {
        j["mode"] = "file";
        const CFileDialogInfo& f = *m_file.pInfo;
        const std::vector<CServeFilter> filters = ServeFilters(f.filter);
        json list = json::array();
        for (const CServeFilter& x : filters)
            list.push_back({{"label", x.label}, {"patterns", x.patterns}});
        json entries = json::array();
        std::string path, why;
        // A folder that is refused leaves the entries empty; the reason shown to the person is
        // m_file.error, set when the choice was made.
        if (ServeFolder(m_home, m_file.folder, &path, &why)) {
            const size_t index = m_file.filterIndex < filters.size() ? m_file.filterIndex : 0;
            for (const CServeEntry& e : ServeList(path, filters[index].patterns))
                entries.push_back({{"name", e.name}, {"folder", e.bFolder}, {"size", e.size}});
        }
        j["file"] = {
            {"open", f.open},           {"ext", Utf8(f.defExt)},
            {"name", Utf8(f.fileName)}, {"overwritePrompt", (f.flags & OFN_OVERWRITEPROMPT) != 0},
            {"filters", list},          {"filterIndex", m_file.filterIndex},
            {"folder", m_file.folder},  {"entries", entries},
            {"error", m_file.error}};
    } else if (!m_aDialogs.empty()) {
        j["mode"] = "dialog";
        CDialog& d = *m_aDialogs.back();
        CRect r;
        d.GetWindowRect(&r);
        const CPoint origin = DialogClientOrigin();
        j["dialog"] = {{"title", Utf8(d.GetWindowTextString())},
                       {"x", r.left},
                       {"y", r.top},
                       {"at", {r.left - origin.x, r.top - origin.y}},
                       {"w", r.Width()},
                       {"h", r.Height()},
                       {"picture", m_nPictureVersion},
                       {"controls", ControlMap(d)}};
    } else {
        j["mode"] = "map";
    }
    return j.dump();
}
