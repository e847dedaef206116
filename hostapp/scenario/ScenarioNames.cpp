// Name tables of the scenario grammar.
#include "scenario/ScenarioNames.h"

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "scenario/ScenarioReader.h"
#include "toolkit/filedlg.h"
#include "toolkit/messages.h"
#include "toolkit/msgbox.h"

namespace {

// A list of pairs and not a map, because the order matters: NameOf returns the first name that has
// the value.
template <typename T>
using Names = std::vector<std::pair<const char*, T>>;

// The match is exact, including case. *pValue is left alone when no name fits, so ScenarioKey can
// go on to try a number.
template <typename T>
bool Find(const Names<T>& names, const std::string& name, T* pValue) {
    for (const auto& [n, v] : names)
        if (name == n) {
            *pValue = v;
            return true;
        }
    return false;
}

// The first name of a value is the one scenarios are shown.
template <typename T>
std::string NameOf(const Names<T>& names, T value) {
    for (const auto& [n, v] : names)
        if (v == value) return n;
    // A value without a name is shown in hexadecimal. The longest text, 0xFFFFFFFF, takes 11
    // characters with its end and fits the buffer.
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(value));
    return buf;
}

const Names<UINT>& Keys() {
    // Built on the first call and then shared. "esc" stands before "escape", so it is the name
    // NameOf would give for that key.
    static const Names<UINT> keys = {
        {"enter", VK_RETURN}, {"esc", VK_ESCAPE},    {"escape", VK_ESCAPE}, {"tab", VK_TAB},
        {"f2", VK_F2},        {"left", VK_LEFT},     {"right", VK_RIGHT},   {"up", VK_UP},
        {"down", VK_DOWN},    {"delete", VK_DELETE}, {"home", VK_HOME},     {"end", VK_END},
        {"space", VK_SPACE},  {"backspace", VK_BACK}};
    return keys;
}

const Names<int>& Answers() {
    static const Names<int> answers = {
        {"ok", IDOK},       {"cancel", IDCANCEL}, {"yes", IDYES},      {"no", IDNO},
        {"retry", IDRETRY}, {"abort", IDABORT},   {"ignore", IDIGNORE}};
    return answers;
}

const Names<UINT>& ButtonSets() {
    static const Names<UINT> sets = {{"ok", MB_OK},
                                     {"okcancel", MB_OKCANCEL},
                                     {"abortretryignore", MB_ABORTRETRYIGNORE},
                                     {"yesnocancel", MB_YESNOCANCEL},
                                     {"yesno", MB_YESNO},
                                     {"retrycancel", MB_RETRYCANCEL}};
    return sets;
}

const Names<UINT>& Icons() {
    // Several names share a value: error, stop and hand are all 0x10, exclamation and warning both
    // 0x30. The first of each group is the one shown in descriptions, so reordering the rows
    // changes the messages.
    static const Names<UINT> icons = {{"none", 0u},
                                      {"error", MB_ICONERROR},
                                      {"stop", MB_ICONSTOP},
                                      {"hand", MB_ICONHAND},
                                      {"question", MB_ICONQUESTION},
                                      {"exclamation", MB_ICONEXCLAMATION},
                                      {"warning", MB_ICONWARNING},
                                      {"information", MB_ICONINFORMATION},
                                      {"asterisk", MB_ICONASTERISK}};
    return icons;
}

const Names<DWORD>& FileFlags() {
    static const Names<DWORD> flags = {{"readonly", OFN_READONLY},
                                       {"overwriteprompt", OFN_OVERWRITEPROMPT},
                                       {"hidereadonly", OFN_HIDEREADONLY},
                                       {"pathmustexist", OFN_PATHMUSTEXIST},
                                       {"filemustexist", OFN_FILEMUSTEXIST}};
    return flags;
}

}  // namespace

bool ScenarioKey(const std::string& name, UINT* pCode) {
    // Names are tried first, then a number from 0 to 0xFFFF; 65536 is refused. *pCode is written
    // only on success.
    if (Find(Keys(), name, pCode)) return true;
    long v = 0;
    if (!ScenarioNumber(name, &v) || v < 0 || v > 0xFFFF) return false;
    *pCode = static_cast<UINT>(v);
    return true;
}

const char* ScenarioKeyNames() {
    // Kept by hand beside Keys(): a key added there has to be added to this text too.
    return "enter, esc, tab, f2, left, right, up, down, delete, home, end, space, backspace or a "
           "key code";
}

bool ScenarioAnswer(const std::string& name, int* pId) { return Find(Answers(), name, pId); }
std::string ScenarioAnswerName(int id) { return NameOf(Answers(), id); }
bool ScenarioButtons(const std::string& name, UINT* p) { return Find(ButtonSets(), name, p); }
std::string ScenarioButtonsName(UINT buttons) { return NameOf(ButtonSets(), buttons); }
bool ScenarioIcon(const std::string& name, UINT* pIcon) { return Find(Icons(), name, pIcon); }
std::string ScenarioIconName(UINT icon) { return NameOf(Icons(), icon); }

// Names and numbers may be mixed and are combined bit by bit: "pathmustexist|4" gives 0x800 | 0x4
// = 0x804. One unknown part refuses the whole text and leaves *pFlags unchanged.
bool ScenarioFileFlags(const std::string& text, DWORD* pFlags) {
    DWORD flags = 0;
    size_t start = 0;
    // The <= lets an empty text, or the empty part after a closing '|', be looked up like any
    // other part instead of being passed over. After the last part, start is size + 1 and the loop
    // ends.
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        if (bar == std::string::npos) bar = text.size();
        const std::string part = text.substr(start, bar - start);
        DWORD one = 0;
        long v = 0;
        if (Find(FileFlags(), part, &one))
            flags |= one;
        else if (ScenarioNumber(part, &v) && v >= 0 && static_cast<unsigned long>(v) <= UINT32_MAX)
            flags |= static_cast<DWORD>(v);
        else
            return false;
        start = bar + 1;
    }
    *pFlags = flags;
    return true;
}

std::string ScenarioFileFlagsName(DWORD flags) {
    std::string out;
    // Names come in table order, whatever order a scenario used. Each named bit is cleared once
    // written, so what remains afterwards has no name: 0x80804 gives
    // "hidereadonly|pathmustexist|0x80000".
    for (const auto& [n, v] : FileFlags())
        if (flags & v) {
            if (!out.empty()) out += '|';
            out += n;
            flags &= ~v;
        }
    if (flags) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(flags));
        if (!out.empty()) out += '|';
        out += buf;
    }
    // No flags at all are written as "0", so the description never ends in an empty value.
    return out.empty() ? "0" : out;
}
