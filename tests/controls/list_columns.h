// The columns of an editable list as the tests compare them: "title/format/width" for each
// column, separated by spaces.
#pragma once

#include <string>

#include "controls/GridListCtrl.h"

inline std::string ListColumns(CGridListCtrl& list) {
    std::string out;
    char title[512];
    for (int i = 0;; ++i) {
        LVCOLUMN col;
        col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        col.pszText = title;
        col.cchTextMax = sizeof title;
        if (!list.GetColumn(i, &col)) break;
        out.append(i ? " " : "").append(title).append("/");
        out.append(std::to_string(col.fmt)).append("/").append(std::to_string(col.cx));
    }
    return out;
}
