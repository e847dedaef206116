// Pictures taken while a scenario plays.
#include "scenario/ScenarioPictures.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "common/SafeFile.h"
#include "toolkit/dialog.h"
#include "toolkit/pictures/picture.h"

// Renders what is in front of the user and writes it as an SVG file. Current() is the shared
// source: a message box wins over a file dialog, and both win over the innermost dialog that still
// has a window and has not ended. Shot() and FailurePicture() name and write its result, and
// return an empty path when there is nothing to show or the write fails.
std::string CScenarioPictures::Current() const {
    if (m_pBox) return StandInPictureMessageBox(*m_pBox);
    if (m_pFile) return StandInPictureFileDialog(*m_pFile);
    for (auto it = m_aDialogs.rbegin(); it != m_aDialogs.rend(); ++it)
        if (*it && IsWindow((*it)->m_hWnd) && !(*it)->StandInHasEnded())
            return StandInPictureWindow((*it)->m_hWnd);
    return "";
}

bool CScenarioPictures::Write(const std::string& path, const std::string& svg) {
    return WriteFileSafely(path, [&](CFile& f) { return f.Write(svg.data(), svg.size()); });
}

std::string CScenarioPictures::Shot(int nLine, const std::string& what) {
    if (m_folder.empty()) return "";
    const std::string svg = Current();
    if (svg.empty()) return "";
    char name[96];
    std::snprintf(name, sizeof name, "/%03d-line%d-%s.svg", ++m_nShots, nLine, what.c_str());
    const std::string path = m_folder + name;
    return Write(path, svg) ? path : "";
}

std::string CScenarioPictures::FailurePicture(int nLine) {
    const std::string svg = Current();
    if (svg.empty()) return "";
    std::string folder = m_folder;
    if (folder.empty()) {
        std::error_code ec;
        folder = std::filesystem::temp_directory_path(ec).string();
        if (ec || folder.empty()) return "";
    }
    const std::string path = folder + "/" +
                             (m_folder.empty() ? "jxtp-" + m_failureName + "-" : "") + "failure-" +
                             (nLine > 0 ? "line" + std::to_string(nLine) : "end") + ".svg";
    return Write(path, svg) ? path : "";
}
