// Statements on grids: clicks, in-place edits, combo picks, check boxes and scrolling, and
// expectations of cells (text, read-only, a check box's inactive look, combo choices),
// rows, the focus cell, the selected range, the scroll position and the modified state.
//
// A column is its header text (row 0) in quotes, #N, or a bare word: the header with that
// text when there is one, else a number taken as the index.
#include <cstdint>

#include "gridctrl/GridDriver.h"
#include "scenario/ScenarioControls.h"
#include "scenario/ScenarioStatements.h"
#include "text/gbk.h"

namespace {

// Reads the control name into `pName` for later messages and returns the grid. The cast at the end
// relies on RequireKind having refused every kind but grid.
CGridCtrl* FindGrid(CScenarioReader& r, CDialogDriver& d, ScenarioControlName* pName,
                    const std::string& statement) {
    *pName = r.Control();
    CWnd* w = FindControl(d, *pName);
    RequireKind(w, *pName, statement, {"grid"});
    // The parent is compared by handle as well as by pointer, because two CWnd objects can stand
    // for one window. The grid must sit directly on the dialog: PlayGridAction hands its driver
    // only the dialog and a control id, which would not tell a nested grid apart.
    if (w->GetParent() != &d.Dialog() && w->GetParent()->m_hWnd != d.Dialog().m_hWnd)
        throw CScenarioError("grid " + pName->written + " is not a control of the dialog itself");
    return static_cast<CGridCtrl*>(w);
}

// Each header is preceded by a space, so the result can be put straight after "its headers are".
// The row count is tested because the headers are the texts of row 0, which an empty grid does not
// have.
std::string Headers(CGridCtrl* g) {
    std::string s;
    for (int c = 0; c < g->GetColumnCount() && g->GetRowCount() > 0; ++c)
        s.append(" ").append(ScenarioQuote(GbkToUtf8Lossy(g->GetItemText(0, c))));
    return s.empty() ? " none" : s;
}

// Takes one token and turns it into a column index. With the headers "No" and "2", the bare word 2
// gives column 1, whose header it is, while #2 gives index 2. A quoted word is only ever a header.
// An index written as a number is not checked against the column count, so callers that need a
// real column must check it.
int Column(CScenarioReader& r, CGridCtrl* g) {
    const bool quoted = r.PeekQuoted();
    const std::string word = quoted ? r.Text("COLUMN") : r.Word("COLUMN");
    long index = 0;
    if (!quoted && word.size() > 1 && word[0] == '#') {
        // The bounds keep the cast to int exact: where long has 64 bits, #4294967297 would
        // otherwise become column 1.
        if (!ScenarioNumber(word.substr(1), &index) || index < INT32_MIN || index > INT32_MAX)
            r.Problem(word + " is not a column: a column is \"HEADER\", #N or N");
        return static_cast<int>(index);
    }
    // The cells hold GBK, so the word is converted before it is compared.
    const std::string header = r.ToGbk(word);
    // Of several columns with the same header, the leftmost is taken.
    for (int c = 0; c < g->GetColumnCount() && g->GetRowCount() > 0; ++c)
        if (g->GetItemText(0, c) == header) return c;
    // Reached only when no header matched, so a header that looks like a number wins over the
    // index.
    if (!quoted && ScenarioNumber(word, &index) && index >= INT32_MIN && index <= INT32_MAX)
        return static_cast<int>(index);
    throw CScenarioError("the grid has no column " + ScenarioQuote(word) + "; its headers are" +
                         Headers(g));
}

// Turns a null cell into an error that gives the grid's size, so callers can use the result
// without a test. Rows come from Number, which keeps them within 32 bits, so the cast loses
// nothing.
CGridCellBase* Cell(CGridCtrl* g, const ScenarioControlName& name, long row, int col) {
    CGridCellBase* cell = g->GetCell(static_cast<int>(row), col);
    if (!cell)
        throw CScenarioError("grid " + name.written + " has no cell " + std::to_string(row) + " " +
                                 std::to_string(col) + ": it has " +
                                 std::to_string(g->GetRowCount()) + " rows and " +
                                 std::to_string(g->GetColumnCount()) + " columns",
                             DescribeControl(g));
    return cell;
}

// Used for messages only. A cell of none of the three tested classes is called a text cell.
std::string CellKind(CGridCellBase* cell) {
    if (dynamic_cast<CGridCellCheck*>(cell)) return "a check box cell";
    if (dynamic_cast<CGridCellCombo*>(cell)) return "a combo cell";
    if (dynamic_cast<CGridCellNumeric*>(cell)) return "a number cell";
    return "a text cell";
}

std::string Place(long row, long col) { return std::to_string(row) + " " + std::to_string(col); }

}  // namespace

void PlayGridAction(CScenarioReader& r, CDialogDriver& d) {
    r.SetUsage(
        "grid CONTROL click ROW COLUMN\n"
        "grid CONTROL edit|cancel ROW COLUMN \"TEXT\"\n"
        "grid CONTROL pick|choose ROW COLUMN \"CHOICE\"\n"
        "grid CONTROL tick ROW COLUMN on|off\n"
        "grid CONTROL header COLUMN\n"
        "grid CONTROL outside\n"
        "grid CONTROL scroll up|down|left|right [N]\n"
        "grid CONTROL scroll COLUMN");
    ScenarioControlName name;
    // The grid is found before the verb is read, because Column needs its headers to make sense of
    // the words that follow. A wrong control is therefore reported before a wrong verb.
    CGridCtrl* grid = FindGrid(r, d, &name, "grid");
    CGridDriver g(d, static_cast<UINT>(grid->GetDlgCtrlID()));
    const std::string verb = r.OneOf(
        {"click", "edit", "cancel", "pick", "choose", "tick", "header", "outside", "scroll"},
        "an action on a grid");
    if (verb == "scroll") {
        // A bare direction word selects the form that scrolls by lines. Peek ignores quoted
        // tokens, so a column whose header is up is reached by writing "up" in quotes.
        if (r.Peek("up") || r.Peek("down") || r.Peek("left") || r.Peek("right")) {
            const std::string way = r.Word("a scroll direction");
            const long times = r.AtEnd() ? 1 : r.Count("the number of lines");
            r.End();
            const UINT id = static_cast<UINT>(grid->GetDlgCtrlID());
            const bool horizontal = way == "left" || way == "right";
            // SB_LINEUP and SB_LINELEFT have the same value, as do SB_LINEDOWN and SB_LINERIGHT,
            // so two codes serve both bars. `horizontal` decides which bar gets them.
            const UINT code = way == "up" || way == "left" ? SB_LINEUP : SB_LINEDOWN;
            for (long i = 0; i < times; ++i) d.ScrollControl(id, horizontal, code);
            d.ScrollControl(id, horizontal, SB_ENDSCROLL);
            return;
        }
        // A column: the scroll bar clicked until it is in view, in the header row (or the
        // first row shown when there is no header).
        const int col = Column(r, grid);
        r.End();
        // Column may return an index the grid does not have, such as 9 for #9 in a grid of four
        // columns, so it is refused before scrolling starts.
        if (col < 0 || col >= grid->GetColumnCount())
            throw CScenarioError("grid " + name.written + " has no column " + std::to_string(col));
        g.ScrollIntoView(grid->GetFixedRowCount() > 0 ? 0 : grid->GetTopRow(), col);
        return;
    }
    if (verb == "outside") {
        r.End();
        g.ClickOutside();
        return;
    }
    if (verb == "header") {
        const int col = Column(r, grid);
        r.End();
        g.ClickHeader(col);
        return;
    }
    // The verbs left all begin with ROW COLUMN. The row must be read first, since each call takes
    // the next token.
    const long row = r.Number("ROW");
    const int col = Column(r, grid);
    if (verb == "click") {
        r.End();
        g.ClickCell(static_cast<int>(row), col);
    } else if (verb == "tick") {
        const bool on = r.OneOf({"on", "off"}, "a check state") == "on";
        r.End();
        g.Tick(static_cast<int>(row), col, on);
    } else {
        const std::string text =
            r.GbkText(verb == "pick" || verb == "choose" ? "the choice" : "the text");
        r.End();
        // The two combo verbs go to different driver calls: choose to PickFromList, and pick, the
        // case left at the end, to PickChoice.
        if (verb == "edit")
            g.EditCell(static_cast<int>(row), col, text);
        else if (verb == "cancel")
            g.EditCellAndCancel(static_cast<int>(row), col, text);
        else if (verb == "choose")
            g.PickFromList(static_cast<int>(row), col, text);
        else
            g.PickChoice(static_cast<int>(row), col, text);
    }
}

void PlayGridExpect(CScenarioReader& r, CDialogDriver& d) {
    r.SetUsage(
        "expect grid CONTROL ROW COLUMN \"TEXT\"\n"
        "expect grid CONTROL ROW COLUMN readonly|writable|inactive|active\n"
        "expect grid CONTROL choices ROW COLUMN \"CHOICE\" ...\n"
        "expect grid CONTROL rows N\n"
        "expect grid CONTROL focus ROW COLUMN|none\n"
        "expect grid CONTROL selection ROW1 COLUMN1 ROW2 COLUMN2|none\n"
        "expect grid CONTROL top N | left N\n"
        "expect grid CONTROL modified|unmodified");
    ScenarioControlName name;
    CGridCtrl* g = FindGrid(r, d, &name, "expect grid");
    // A number here means the forms about one cell; anything else must be one of the keywords
    // below.
    if (r.PeekNumber()) {
        const long row = r.Number("ROW");
        const int col = Column(r, g);
        // Column has already taken its own token, so a quoted one here is the expected text: in `2
        // "Name" "Pipe"`, row 2 under the header Name should show Pipe. A quoted "readonly" is
        // likewise compared as text, not taken as a state.
        if (r.PeekQuoted()) {
            const std::string text = r.GbkText("the cell's text");
            r.End();
            const std::string actual = Cell(g, name, row, col)->StandInRenderText();
            if (actual != text)
                throw CScenarioError("the cell differs", ScenarioQuote(GbkToUtf8Lossy(actual)));
            return;
        }
        const std::string state =
            r.OneOf({"readonly", "writable", "inactive", "active"}, "a cell state");
        r.End();
        // Cell throws for a place outside the grid, so a missing cell cannot pass as writable or
        // active.
        CGridCellBase* cell = Cell(g, name, row, col);
        if (state == "readonly" || state == "writable") {
            const bool readOnly = cell->IsReadOnly() != FALSE;
            if (readOnly != (state == "readonly"))
                throw CScenarioError("cell " + Place(row, col) + " is not " + state,
                                     readOnly ? "readonly" : "writable");
            return;
        }
        // Only check box cells have the inactive look, so both words fail on other cells with a
        // message that names their kind.
        auto* check = dynamic_cast<CGridCellCheck*>(cell);
        if (!check)
            throw CScenarioError("cell " + Place(row, col) + " is " + CellKind(cell) +
                                 ", not a check box cell");
        const bool inactive = check->IsDrawnInactive() != FALSE;
        if (inactive != (state == "inactive"))
            throw CScenarioError("cell " + Place(row, col) + " is not " + state,
                                 inactive ? "inactive" : "active");
        return;
    }
    const std::string what =
        r.OneOf({"choices", "rows", "focus", "selection", "top", "left", "modified", "unmodified"},
                "an expectation of a grid");
    if (what == "choices") {
        const long row = r.Number("ROW");
        const int col = Column(r, g);
        // The loop runs to the end of the line, so no End() is needed; an unquoted word fails in
        // GbkText. With no choices written, the combo's list must be empty.
        std::vector<std::string> choices;
        while (!r.AtEnd()) choices.push_back(r.GbkText("a choice"));
        CGridCellBase* cell = Cell(g, name, row, col);
        auto* combo = dynamic_cast<CGridCellCombo*>(cell);
        if (!combo)
            throw CScenarioError("cell " + Place(row, col) + " is " + CellKind(cell) +
                                 ", not a combo cell");
        std::string shown = "choices";
        for (const std::string& c : combo->GetOptions())
            shown.append(" ").append(ScenarioQuote(GbkToUtf8Lossy(c)));
        // The whole lists are compared, so order, number and repeats matter: "a" "b" does not
        // match a combo that offers b, then a.
        if (combo->GetOptions() != choices) throw CScenarioError("the choices differ", shown);
    } else if (what == "rows") {
        const long n = r.Number("the number of rows");
        r.End();
        if (g->GetRowCount() != n)
            throw CScenarioError("the number of rows differs",
                                 std::to_string(g->GetRowCount()) + " rows");
    } else if (what == "top" || what == "left") {
        const long n = r.Number(what == "top" ? "the rows scrolled out at the top"
                                              : "the columns scrolled out at the left");
        r.End();
        const int actual = what == "top" ? g->GetTopRow() : g->GetLeftCol();
        if (actual != n)
            throw CScenarioError("the grid's scroll position differs",
                                 what + " " + std::to_string(actual));
    } else if (what == "focus") {
        // A row and column of -1 stand for none, which is what `want` keeps when that word is
        // taken.
        CCellID want(-1, -1);
        if (!r.Take("none")) {
            want.row = static_cast<int>(r.Number("ROW"));
            want.col = Column(r, g);
        }
        r.End();
        const CCellID focus = g->GetFocusCell();
        const bool none = !g->IsValid(focus);
        // Without a focus cell only an expectation of a real row fails. With one, the cells must
        // be equal, so an expected none, held as -1 -1, fails against a focus at 2 3.
        if (none ? want.row >= 0 : focus != want)
            throw CScenarioError("the focus cell differs",
                                 none ? "focus none" : "focus " + Place(focus.row, focus.col));
    } else if (what == "selection") {
        // A range left as constructed stands for none, which the test below recognises by
        // IsValid(). The four corners are set in separate statements so that their tokens are read
        // in the order written.
        CCellRange want;
        if (!r.Take("none")) {
            want.SetMinRow(static_cast<int>(r.Number("ROW1")));
            want.SetMinCol(Column(r, g));
            want.SetMaxRow(static_cast<int>(r.Number("ROW2")));
            want.SetMaxCol(Column(r, g));
        }
        r.End();
        const CCellRange sel = g->GetSelectedCellRange();
        const bool none = !sel.IsValid();
        // Follows the focus check: with nothing selected any valid expected range fails, otherwise
        // both corners must match exactly. A selection that merely contains the expected range is
        // not enough.
        if (none ? want.IsValid() : !(sel == want))
            throw CScenarioError("the selection differs",
                                 none ? "selection none"
                                      : "selection " + Place(sel.GetMinRow(), sel.GetMinCol()) +
                                            " " + Place(sel.GetMaxRow(), sel.GetMaxCol()));
    } else {
        // Only modified and unmodified are left, and they take no argument.
        r.End();
        const bool modified = g->GetModified() != FALSE;
        if (modified != (what == "modified"))
            throw CScenarioError("the grid's modified state differs",
                                 modified ? "modified" : "unmodified");
    }
}
