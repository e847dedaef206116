// File dialogs answered by the current user.
#include "toolkit/filedlg.h"

#include "toolkit/files.h"
#include "toolkit/messages.h"

namespace {

std::string NamePart(const std::string& path) {
    const size_t slash = path.find_last_of(kPathSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string FileDialogPathWithExt(const std::string& path, const std::string& defExt) {
    if (path.empty() || defExt.empty() || NamePart(path).find('.') != std::string::npos)
        return path;
    return path + "." + (defExt[0] == '.' ? defExt.substr(1) : defExt);
}

std::string CFileDialogInfo::Describe() const {
    return std::string(open ? "open" : "save") + " file dialog ext \"" + defExt + "\" name \"" +
           fileName + "\" filter \"" + filter + "\"";
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd*) {
    m_info.open = bOpenFileDialog != FALSE;
    m_info.defExt = lpszDefExt ? lpszDefExt : "";
    m_info.fileName = lpszFileName ? lpszFileName : "";
    m_info.flags = dwFlags;
    m_info.filter = lpszFilter ? lpszFilter : "";
}

int CFileDialog::DoModal() {
    std::string path;
    if (!CurrentUser().FileDialog(m_info, &path)) {
        m_path.clear();
        return IDCANCEL;
    }
    m_path = FileDialogPathWithExt(path, m_info.defExt);
    return IDOK;
}

std::string CFileDialog::GetFileName() const { return NamePart(m_path); }

std::string CFileDialog::GetFileExt() const {
    const std::string name = GetFileName();
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const {
    const std::string name = GetFileName();
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
