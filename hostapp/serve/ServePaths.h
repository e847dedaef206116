// The folders and files that the person names from the page, kept inside the home folder.
//
// A folder is given relative to home: "" is home itself, else names joined by '/'. A file
// is a folder and one name. Every name is UTF-8 from the page and becomes GBK on the disk,
// as the module names its files, unless it is the name of an entry there written in UTF-8
// (ServeNames.h): then it is that entry's bytes. Refused: an empty name, "." and "..", a
// name with a separator ('/' or '\'), a name that begins with a dot (a hidden file or
// folder), a control character, a new name GBK cannot hold, an absolute path, and any
// symbolic link on the way (so that nothing reaches outside home through one).
// Every function answers false with *pWhy (UTF-8, one line) when it refuses.
#pragma once

#include <string>
#include <vector>

// A single file or folder name: its GBK bytes in *pGbk.
bool ServeName(const std::string& utf8, std::string* pGbk, std::string* pWhy);
// The full path of a folder under home that exists (home itself for "").
bool ServeFolder(const std::string& home, const std::string& folder, std::string* pPath,
                 std::string* pWhy);
// The full path of a file in a folder under home. The file may be missing; when it exists it
// must be a regular file and not a link.
bool ServeFile(const std::string& home, const std::string& folder, const std::string& name,
               std::string* pPath, std::string* pWhy);

// One entry of a folder's listing, names UTF-8.
struct CServeEntry {
    std::string name;
    bool bFolder = false;
    long long size = 0;
};

// A file dialog's filter ("计划文件(*.lup)|*.lup|所有文件(*.*)|*.*||", GBK) as its pairs of
// label and patterns (UTF-8); a filter without any pair gives one "*.*".
struct CServeFilter {
    std::string label;
    std::string patterns;  // "*.lup;*.lui"
};
std::vector<CServeFilter> ServeFilters(const std::string& gbkFilter);
// Whether a name matches one of the patterns ('*' and '?', letters in any case).
bool ServeMatches(const std::string& name, const std::string& patterns);
// The folders and the files matching the patterns in a folder, folders first, each sorted
// by name; links, hidden names (a leading '.'), the temporary files of saves (NAME.~HEX.tmp)
// and names that are neither GBK nor UTF-8 are left out. Names are shown as ServeNames.h
// says; a UTF-8 name shown as another entry's GBK name is left out too.
std::vector<CServeEntry> ServeList(const std::string& path, const std::string& patterns);
