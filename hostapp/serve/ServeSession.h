// The session of jxtp-host serve on the thread that owns the module, the toolkit and the
// map. It plays the host (the map control, the command's events) and is the user of the
// toolkit: every dialog, message box and file dialog the module shows is published for the
// page and answered by the person's input, taken from the channel in a loop of its own until
// the dialog ends, so that the module runs exactly as under the scripted user.
//
// Run returns when a stop is asked for; a modal loop open then fails its dialog with
// CUserFailure, as a scripted user does at a line that does not match, so the command ends
// without saving anything more.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DialogPicture.h"
#include "HostMap.h"
#include "ModuleLoader.h"
#include "ServeChannel.h"
#include "ServeMapTracker.h"
#include "gis/quokka.h"
#include "schedule/DrawnPlan.h"
#include "toolkit/users/user.h"

class CDialog;
class CDialogDriver;

class CServeSession : public CUser {
public:
    // The status id the host gives the command (SetQoStatus).
    static constexpr int32_t kOwnStatus = kHostOwnStatus;

    // home: the folder the file dialogs and transfers are limited to (an existing folder).
    CServeSession(const CommandModule& module, CServeChannel& channel, std::string home);
    ~CServeSession() override;

    // The source of dialog pictures (WindowPicture until replaced).
    void SetPictureSource(DialogPictureSource source) { m_pictureSource = std::move(source); }
    // Plays input until a stop is asked for.
    void Run();

    void RunModal(CDialog& dialog) override;
    int MessageBox(const CMessageBoxInfo& box) override;
    bool FileDialog(const CFileDialogInfo& dialog, std::string* pPath) override;

private:
    struct COpenFile {
        const CFileDialogInfo* pInfo = nullptr;
        std::string folder;  // UTF-8, relative to home
        size_t filterIndex = 0;
        std::string error;
    };

    // Waits for the next input; throws CUserFailure when a stop is asked for. Requests that
    // are answered the same way whatever is open (transfers, resizing) are handled here.
    CServeInput Next();
    bool Common(const CServeInput& in);
    void MapInput(const CServeInput& in);
    void DialogInput(const CServeInput& in, CDialogDriver& d);
    // Publishes what is open now; bForceMap renders the map again even when it seems the same.
    void Publish(bool bForceMap = false);
    // After the outermost dialog has ended: publishes that none is open, so that the page
    // shows the command still running (a chart drawn after its dialog closes) as working.
    void PublishClosed(CDialog& dialog);
    std::string StateJson();
    void Upload(const CServeInput& in);
    void Download(const CServeInput& in);
    CServeReply ScheduleDownload(const std::string& format) const;
    // Clears the note at the person's next action.
    void EndNote(const CServeInput& in);

    const CommandModule& m_module;
    CServeChannel& m_channel;
    std::string m_home;
    DialogPictureSource m_pictureSource;
    CQuokkaMapControl m_map;
    CDrawnPlan m_drawnPlan;  // the plan of the chart drawn last, for its schedule
    std::vector<CDialog*> m_aDialogs;  // the modal dialogs running, outermost first
    const CMessageBoxInfo* m_pBox = nullptr;
    std::shared_ptr<const std::string> m_pBoxPicture;  // the open message box's picture
    std::vector<CPictureButton> m_aBoxButtons;         // its buttons in picture pixels
    uint64_t m_nBoxPictureVersion = 0;
    COpenFile m_file;
    bool m_bRunningCommand = false;
    std::string m_note;  // UTF-8: what the last request came to, for the status line (in Chinese)

    CServeMapTracker m_mapTracker;
    uint64_t m_nPictureVersion = 0;
    int m_nSync = 0;  // the last sync mark played
    // The map point of the last pointer move or click played, for the page to move the
    // following group from the state's offset to where its pointer is now.
    bool m_bPointer = false;
    double m_dPointerX = 0.0, m_dPointerY = 0.0;
};
