// jxtp-host run: expectations of grid cells (read-only, a check box's inactive look, combo
// choices), the focus cell, the selected range and the grid's modified state; scrolling;
// columns named by header, #N or N.
#include "run_fixture.h"

namespace {

// The trial grid 130: headers 名称, 分段 (check boxes), 组别 (combos of 一队 and 二队) over
// two data rows; the name cell of row 1 is read-only, the check box of row 1 drawn inactive.
TEST_F(Run, GridCellsFocusSelectionAndModified) {
    Check(kInTrial,
          {
              {"cells, focus, selection and the modified state",
               u8R"(expect grid #130 1 "名称" readonly
expect grid #130 1 名称 readonly
expect grid #130 2 #0 writable
expect grid #130 2 0 writable
expect grid #130 1 "分段" inactive
expect grid #130 2 "分段" active
expect grid #130 choices 1 "组别" "一队" "二队"
expect grid #130 focus none
expect grid #130 selection none
expect grid #130 unmodified
grid #130 click 2 "名称"
expect grid #130 focus 2 "名称"
expect grid #130 selection 2 0 2 0
expect grid #130 unmodified
grid #130 pick 1 "组别" "二队"
expect grid #130 focus 1 2
expect grid #130 modified
close
)",
               0, u8""},
              {"a choice taken from the list with the mouse",
               u8"grid #130 choose 2 \"组别\" \"二队\"\nexpect grid #130 2 \"组别\" \"二队\"\n"
               u8"expect grid #130 modified\nclose\n",
               0, u8""},
              {"a choice the list does not have", u8"grid #130 choose 2 \"组别\" \"三队\"\n", 1,
               u8"no such choice; the choices are \"一队\" \"二队\""},
              {"other choices", u8"expect grid #130 choices 1 \"组别\" \"二队\" \"一队\"\n", 1,
               u8"the choices differ\n  appeared: choices \"一队\" \"二队\""},
              {"choices of a check box", u8"expect grid #130 choices 1 \"分段\"\n", 1,
               u8"cell 1 1 is a check box cell, not a combo cell"},
              {"a read-only cell", u8"expect grid #130 1 \"名称\" writable\n", 1,
               u8"cell 1 0 is not writable\n  appeared: readonly"},
              {"an active box", u8"expect grid #130 2 \"分段\" inactive\n", 1,
               u8"cell 2 1 is not inactive\n  appeared: active"},
              {"an inactive box", u8"expect grid #130 1 \"分段\" active\n", 1,
               u8"cell 1 1 is not active\n  appeared: inactive"},
              {"the look of a combo", u8"expect grid #130 1 \"组别\" active\n", 1,
               u8"cell 1 2 is a combo cell, not a check box cell"},
              {"a writable cell", u8"expect grid #130 2 \"名称\" readonly\n", 1,
               u8"cell 2 0 is not readonly\n  appeared: writable"},
              {"another focus cell", u8"grid #130 click 2 \"名称\"\nexpect grid #130 focus 1 0\n",
               1, u8"the focus cell differs\n  appeared: focus 2 0"},
              {"no focus expected", u8"grid #130 click 2 \"名称\"\nexpect grid #130 focus none\n",
               1, u8"appeared: focus 2 0"},
              {"a selection expected", u8"expect grid #130 selection 1 0 1 0\n", 1,
               u8"the selection differs\n  appeared: selection none"},
              {"another selection",
               u8"grid #130 click 2 \"名称\"\nexpect grid #130 selection 2 0 2 1\n", 1,
               u8"appeared: selection 2 0 2 0"},
              {"modified expected", u8"expect grid #130 modified\n", 1,
               u8"the grid's modified state differs\n  appeared: unmodified"},
              {"a column the grid does not have", u8"expect grid #130 1 \"别的\" readonly\n", 1,
               u8"the grid has no column \"别的\"; its headers are \"名称\" \"分段\" \"组别\""},
              {"a cell the grid does not have", u8"expect grid #130 5 0 readonly\n", 1,
               u8"grid #130 has no cell 5 0: it has 3 rows and 3 columns"},
              {"a list named as a grid", u8"expect grid #120 rows 3\n", 1,
               u8"control #120 is a list, but expect grid takes a grid"},
          });
}

// Lines of the scroll bars move the grid's data rows and columns one at a time, as far as
// the last one; a column named is scrolled into view.
TEST_F(Run, GridScrolling) {
    Check(kInTrial, {
                        {"both ways and back to a column",
                         u8R"(expect grid #130 left 0
grid #130 scroll right 2
expect grid #130 left 2
grid #130 scroll right 5
expect grid #130 left 2
grid #130 scroll left
expect grid #130 left 1
grid #130 scroll "名称"
expect grid #130 left 0
grid #130 scroll down
expect grid #130 top 1
scroll #130 right
expect grid #130 left 1
grid #130 scroll up 3
expect grid #130 top 0
close
)",
                         0, u8""},
                        {"another position", u8"grid #130 scroll right\nexpect grid #130 left 2\n",
                         1, u8"the grid's scroll position differs\n  appeared: left 1"},
                        {"no lines", u8"grid #130 scroll down 0\n", 1,
                         u8"the number of lines must be 1 or more"},
                        {"a column the grid does not have", u8"grid #130 scroll #7\n", 1,
                         u8"grid #130 has no column 7"},
                    });
}

}  // namespace
