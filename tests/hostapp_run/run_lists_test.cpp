// jxtp-host run: lists (clicks on cells, column 0 in its margin, keys, header drags, the
// marks, what an editable list reports of itself), its cell editor named by a path, scroll
// bars, and caption bars whose tool buttons are found through their tooltip tools.
#include "run_fixture.h"

namespace {

// "编辑" holds the editable list 201 (序号, 队组名称, 备注; seven teams) with its editor 103,
// and the caption bar 200 (tools 1 to 4: 新增, 删除, 上移, 下移).
TEST_F(Run, EditableListCellsKeysAndMarks) {
    // Each case plays kInEdit again in a host process of its own, while the home folder is shared
    // by the table. Enter or Esc comes before list keys because the open editor holds the focus
    // and list #201 then refuses them. With 3 columns, right moves column 1 to 2 and a second
    // right stays there. After the drag of 2 to 0 the order is 备注, 序号, 队组名称: a click still names
    // 备注 by its own number 2, but the current column is reported by its place in the order, so it
    // reads 0, then 1 after right.
    Check(kInEdit,
          {
              {"a cell edited in its editor and the current column moved by keys",
               u8R"(expect list #201 editing none
expect list #201 column none
expect list #201 unmodified
list #201 click 1 1
expect list #201 editing 1 1
expect list #201 column 1
expect list #201 selected 1
expect list #201 focused 1
expect #201/#103 text "二队"
expect #201/#103 focus
type #201/#103 "八队"
key enter
expect list #201 1 1 "八队"
expect list #201 modified
expect list #201 editing none
list #201 key right
expect list #201 column 2
list #201 key right
expect list #201 column 2
list #201 key left ctrl
expect list #201 column 1
click "保存"
close
)",
               0, u8""},
              {"column 0 outside its label opens no editor but takes the current column",
               u8R"(list #201 click 2 1
key esc
list #201 click 3 0 margin
expect list #201 column 0
expect list #201 editing none
expect list #201 selected 3
list #201 click 4 0
expect list #201 editing 4 0
key esc
expect list #201 unmodified
click "保存"
close
)",
               0, u8""},
              {"keys follow the display order after a header drag",
               u8R"(list #201 drag 2 0
expect list #201 columns "备注" "序号" "队组名称"
list #201 click 0 2
expect list #201 column 0
key esc
list #201 key right
expect list #201 column 1
click "保存"
close
)",
               0, u8""},
              {"another current column", u8"list #201 click 1 1\nexpect list #201 column 2\n", 1,
               u8"the current column differs\n  appeared: column 1"},
              {"another selection", u8"list #201 click 1 1\nexpect list #201 selected 1 2\n", 1,
               u8"the selection differs\n  appeared: selected 1"},
              {"no selection expected", u8"list #201 click 1 1\nexpect list #201 selected none\n",
               1, u8"appeared: selected 1"},
              {"another focus mark", u8"expect list #201 focused 0\n", 1,
               u8"the focus mark differs\n  appeared: focused none"},
              {"modified expected", u8"expect list #201 modified\n", 1,
               u8"the modified flag differs\n  appeared: unmodified"},
              {"another cell in edit", u8"list #201 click 2 1\nexpect list #201 editing 2 2\n", 1,
               u8"the cell being edited differs\n  appeared: editing 2 1"},
              {"no edit expected", u8"list #201 click 2 1\nexpect list #201 editing none\n", 1,
               u8"appeared: editing 2 1"},
              {"the editor's text", u8"list #201 click 2 1\nexpect #201/#103 text \"二队\"\n", 1,
               u8"the text differs\n  appeared: \"三队\""},
              {"other columns", u8"expect list #201 columns \"序号\" \"队组名称\"\n", 1,
               u8"the columns differ\n  appeared: columns \"序号\" \"队组名称\" \"备注\""},
              {"keys while the editor has the focus", u8"list #201 click 1 1\nlist #201 key left\n",
               1, u8"list #201 does not have the keyboard focus; it is on edit 103"},
              {"a margin beside another column", u8"list #201 click 1 1 margin\n", 1,
               u8"only column 0 has a margin left of its label"},
              {"a cell the list does not have", u8"list #201 click 1 3\n", 1,
               u8"list #201 has no cell 1 3: it has 7 rows and 3 columns"},
              {"a row out of view", u8"list #201 click 6 1\n", 1,
               u8"cell 6 1 of list #201 is out of view (scroll first)"},
              {"a drag to nowhere", u8"list #201 drag 0 3\n", 1,
               u8"the header of list #201 cannot be dragged from 0 to 3"},
              {"the editor is gone", u8"expect #201/#103 text \"\"\n", 1,
               u8"control 201 has no child control 103"},
          });
}

// List #120 is not editable, so asking for its current column must fail with a reason instead of
// comparing against some default such as 0. The second case asks through the general query form,
// which takes the name of a state and its value in quotes, and it must give the same kind of
// answer.
TEST_F(Run, PlainListsReportNothingOfTheirOwn) {
    Check(kInTrial, {
                        {"the current column", u8"expect list #120 column 0\n", 1,
                         u8"list #120 does not report current_column (only an editable list does)"},
                        {"any state by name", u8"expect #120 query modified \"0\"\n", 1,
                         u8"control #120 does not report modified"},
                    });
    // The same query form against the editable list, as the counterpart of the case above: the
    // click on 1 1 puts row 1 in edit, so edit_row is known and answers "1". Expecting "2"
    // therefore fails as a difference in value, not as a state the control does not report.
    Check(kInEdit,
          {
              {"a state by name", u8"list #201 click 1 1\nexpect #201 query edit_row \"2\"\n", 1,
               u8"its edit_row differs\n  appeared: edit_row \"1\""},
          });
}

// A click on a scroll bar's arrow: one line per click. The list scrolls columns by 10
// pixels and rows one by one, as far as its content goes (7 rows, 5 in view).
TEST_F(Run, ScrollBarsOnListsAndGrids) {
    // With 7 rows and 5 in view the top row can reach 7 - 5 = 2, so down 2 arrives there and down
    // 9 stops there too. Row 6 can be clicked only after that scroll; the table of cells above
    // shows the refusal without it. The next scroll closes the open editor even though the list
    // cannot move further, and the focus returns to the list. In "scroll X Y" the first number is
    // pixels and the second rows: right 3 gives 30, left 1 leaves 20, and up 5 stops at row 0.
    Check(kInEdit, {
                       {"down, right, and back",
                        u8R"(scroll #201 down 2
expect #201 scroll 0 2
list #201 click 6 1
expect list #201 editing 6 1
scroll #201 down
expect list #201 editing none
expect #201 focus
scroll #201 right 3
expect #201 scroll 30 2
scroll #201 left
scroll #201 up 5
expect #201 scroll 20 0
click "保存"
close
)",
                        0, u8""},
                       {"another position", u8"scroll #201 down 9\nexpect #201 scroll 0 9\n", 1,
                        u8"the scroll position differs\n  appeared: scroll 0 2"},
                       {"no lines", u8"scroll #201 down 0\n", 1,
                        u8"the number of lines must be 1 or more\n  usage: scroll CONTROL "
                        u8"up|down|left|right [N]"},
                   });
    // The same statement is accepted for a grid; this case checks no position, which GridScrolling
    // in the grid tests does. The closing line is needed because a scenario that ends with the
    // dialog open fails.
    Check(kInTrial, {
                        {"a grid", u8"scroll #130 down\nclose\n", 0, u8""},
                        {"an edit", u8"scroll #100 down\n", 1,
                         u8"control #100 is an edit, but scroll takes a list or a grid"},
                    });
}

// Tools are counted from 1, and their number and tips come from the tooltip the bar owns, so a
// push button without one cannot be pressed this way. Tool 1 adds a row: 7 rows become 8, and the
// new last row, index 7, shows "8" in column 0 because that column counts from 1. Tool 2 asks
// first; the message must be answered before the list can be looked at again, and yes brings it
// back to 7 rows.
TEST_F(Run, CaptionBarToolsAndTips) {
    Check(kInEdit, {
                       {"tips after hovering, and presses at the tools' centres",
                        u8R"(expect bar #200 tools 4
expect bar #200 tip 1 "新增"
expect bar #200 tip 2 "删除"
expect bar #200 tip 3 "上移"
expect bar #200 tip 4 "下移"
bar #200 press 1
expect list #201 rows 8
expect list #201 7 0 "8"
bar #200 press 2
message "确定要删除吗？" yes
expect list #201 rows 7
click "保存"
close
)",
                        0, u8""},
                       {"another tip", u8"expect bar #200 tip 3 \"下移\"\n", 1,
                        u8"the tip of tool 3 differs\n  appeared: tip \"上移\""},
                       {"another number of tools", u8"expect bar #200 tools 3\n", 1,
                        u8"the number of tools differs\n  appeared: 4 tools"},
                       {"a tool the bar does not have", u8"bar #200 press 5\n", 1,
                        u8"caption bar #200 has no tool 5 (its tooltip has 4 tools)"},
                       {"a control without tools", u8"bar #202 press 1\n", 1,
                        u8"control #202 (push button) owns no tooltip"},
                   });
}

}  // namespace
