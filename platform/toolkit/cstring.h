// The toolkit's string class: 8-bit text (GBK here) owned by the object. Small on purpose:
// what a module and its host need to hand a text to each other by reference, as the host
// does with the reply of a command text. Copies are deep; the text never holds a zero byte
// of its own, since it is always read back as a zero-terminated string.
//
// Implements: construction from and assignment of a zero-terminated text, length, the empty
// test, emptying, the zero-terminated view (also as a conversion), comparison with a text.
// Leaves out: formatting, searching, Unicode, buffer access, reference counting.
#pragma once

#include <cstring>
#include <string>

#include "toolkit/types.h"

class CString {
public:
    CString() = default;
    CString(LPCTSTR psz) { *this = psz; }  // NOLINT: converts as the toolkit's does

    // A null text is the empty one; the text stops at its zero byte.
    CString& operator=(LPCTSTR psz) {
        std::string text(psz ? psz : "");
        m_text.swap(text);
        return *this;
    }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty() ? TRUE : FALSE; }
    void Empty() { m_text.clear(); }

    // Valid until the string is next changed or destroyed.
    LPCTSTR GetString() const { return m_text.c_str(); }
    operator LPCTSTR() const { return m_text.c_str(); }  // NOLINT: as the toolkit's

    bool operator==(LPCTSTR psz) const { return m_text == (psz ? psz : ""); }

private:
    std::string m_text;
};
