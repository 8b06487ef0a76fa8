// The string grid: the current cell by keys and the mouse, vetoes, in-place
// editing, scrolling, streaming and its looks in the three styles.
#include "StdCtrlsTestSupport.h"

#include <vcl/Grids.h>
#include <vcl/Themes.h>
#include <vcl/classes/TextForm.h>
#include <vcl/stdctrls/ControlLook.h>

using namespace vcl;
using namespace vcltest;

namespace {

// The grid stands at (10, 10) on the form; default cells are 64 x 24 with a
// one-pixel line after each, inside a one-pixel border.
class Grids : public StdCtrlsTest {
protected:
    TStringGrid* Grid = Put<TStringGrid>("Grid", Rect(10, 10, 330, 130));

    void TearDown() override {
        TStyleManager::SetStyle(TStyleManager::ClassicStyleName);
        StdCtrlsTest::TearDown();
    }
    // The middle of a cell in form coordinates, with the grid scrolled to its start.
    static TPoint CellAt(Integer ACol, Integer ARow) {
        return {10 + 1 + ACol * 65 + 32, 10 + 1 + ARow * 25 + 12};
    }
    void ClickCell(Integer ACol, Integer ARow, TShiftState Mods = {}) {
        const TPoint p = CellAt(ACol, ARow);
        ClickAt(p.X, p.Y, Mods);
    }
    void Focus() {
        Show();
        Grid->SetFocus();
        Pump();
    }
};

TEST_F(Grids, KeysAndClicksMoveTheCurrentCellAndSelectCellMayRefuse) {
    Counter clicks;
    Grid->SetOnClick(clicks.Event());
    std::vector<std::pair<Integer, Integer>> asked;
    Grid->SetOnSelectCell([&](TObject*, Integer ACol, Integer ARow, bool& CanSelect) {
        asked.emplace_back(ACol, ARow);
        CanSelect = !(ACol == 3 && ARow == 3);
    });
    Focus();
    EXPECT_EQ(1, Grid->Col());
    EXPECT_EQ(1, Grid->Row());

    ClickCell(2, 3);
    EXPECT_EQ(2, Grid->Col());
    EXPECT_EQ(3, Grid->Row());
    Press(VK_RIGHT); // to (3, 3): refused
    EXPECT_EQ(2, Grid->Col());
    Press(VK_UP);
    Press(VK_RIGHT);
    EXPECT_EQ(3, Grid->Col());
    EXPECT_EQ(2, Grid->Row());
    Press(VK_END, {ssCtrl});
    EXPECT_EQ(4, Grid->Col());
    EXPECT_EQ(4, Grid->Row());
    Press(VK_HOME, {ssCtrl});
    EXPECT_EQ(1, Grid->Col());
    EXPECT_EQ(1, Grid->Row());
    // A click on a fixed cell changes nothing.
    ClickCell(0, 2);
    EXPECT_EQ(1, Grid->Row());
    EXPECT_EQ(5, clicks.Count);
    EXPECT_EQ((std::pair<Integer, Integer>{2, 3}), asked.front());

    // From code: asked too, and clamped to the scrolling cells.
    Grid->SetRow(0);
    EXPECT_EQ(1, Grid->Row());
    Grid->SetCol(4);
    EXPECT_EQ(4, Grid->Col());
}

TEST_F(Grids, ShiftExtendsTheSelectionAndRowSelectTakesWholeRows) {
    Focus();
    Press(VK_DOWN, {ssShift});
    Press(VK_RIGHT, {ssShift});
    TGridRect s = Grid->Selection();
    EXPECT_EQ(1, s.Left);
    EXPECT_EQ(1, s.Top);
    EXPECT_EQ(2, s.Right);
    EXPECT_EQ(2, s.Bottom);
    Grid->SetOptions(Grid->Options() << TGridOption::goRowSelect);
    Press(VK_DOWN);
    s = Grid->Selection();
    EXPECT_EQ(1, s.Left);
    EXPECT_EQ(4, s.Right);
    EXPECT_EQ(3, s.Top);
    EXPECT_EQ(3, s.Bottom);
}

TEST_F(Grids, EditingInPlaceWithEnterEscapeAndTyping) {
    Grid->SetCells(1, 1, "old");
    Focus();
    // Without goEditing keys do not edit.
    Press(VK_F1 + 1);
    Type("x");
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ("old", Grid->Cells(1, 1));

    std::vector<String> set;
    Grid->SetOnSetEditText(
        [&](TObject*, Integer, Integer, const String& Value) { set.push_back(Value); });
    Grid->SetOptions(Grid->Options() << TGridOption::goEditing);
    Press(VK_F1 + 1);
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ("old", Grid->InplaceEditor()->Text());
    Press(VK_END);
    Type("er");
    Press(VK_RETURN);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ("older", Grid->Cells(1, 1));
    EXPECT_EQ((std::vector<String>{"olde", "older"}), set);
    EXPECT_TRUE(Grid->Focused());

    // Typing replaces the text; Escape takes it back.
    Type("n");
    EXPECT_EQ("n", Grid->Cells(1, 1));
    Press(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ("older", Grid->Cells(1, 1));

    // Down leaves the cell, keeping what was typed.
    Type("new");
    Press(VK_DOWN);
    EXPECT_EQ("new", Grid->Cells(1, 1));
    EXPECT_EQ(2, Grid->Row());
    EXPECT_FALSE(Grid->EditorMode());
}

TEST_F(Grids, ManyRowsScrollWithKeysTheWheelAndTheBar) {
    Grid->SetRowCount(100);
    Counter moved;
    Grid->SetOnTopLeftChanged(moved.Event());
    Focus();
    const Integer rows = Grid->VisibleRowCount();
    EXPECT_EQ(3, rows); // 118 pixels inside: the title, three rows whole and the bar
    H.Wheel(W(), -1, CellAt(2, 2));
    Pump();
    EXPECT_EQ(4, Grid->TopRow());
    EXPECT_EQ(1, Grid->Row()); // the wheel scrolls the view alone
    Press(VK_END, {ssCtrl});
    EXPECT_EQ(99, Grid->Row());
    EXPECT_EQ(99 - rows + 1, Grid->TopRow());
    Press(VK_PRIOR);
    EXPECT_EQ(99 - rows, Grid->Row());

    // The bar's upper arrow scrolls up a row.
    const TRect cr = Grid->ClientRect();
    const Integer barX = 10 + cr.Right - 1 - TScrollBarBox::Thickness() / 2;
    const Integer top = Grid->TopRow();
    ClickAt(barX, 10 + 1 + 3);
    EXPECT_EQ(top - 1, Grid->TopRow());
    EXPECT_GE(moved.Count, 3);
    // And it never scrolls past the last rows.
    Grid->SetTopRow(1000);
    EXPECT_EQ(100 - rows, Grid->TopRow());
}

TEST_F(Grids, DraggingAColumnBorderResizesWithColSizing) {
    Grid->SetOptions(Grid->Options() << TGridOption::goColSizing);
    Show();
    // The border after column 1 lies at x 10 + 1 + 65 + 64.
    Move(Form.get(), 10 + 1 + 65 + 64, 20);
    EXPECT_EQ(GetStandardCursor(crHSplit), H.CurrentCursor());
    Move(Form.get(), 10 + 1 + 65 + 30, 20);
    EXPECT_NE(GetStandardCursor(crHSplit), H.CurrentCursor());
    Drag({10 + 1 + 65 + 64, 20}, {10 + 1 + 65 + 100, 20});
    EXPECT_EQ(100, Grid->ColWidths(1));
    EXPECT_EQ(64, Grid->ColWidths(2));
}

TEST_F(Grids, RowsAndColsAreTheCellsAsStrings) {
    TStringList names;
    names.SetText("a\nb\nc\n");
    Grid->SetRows(1, &names);
    EXPECT_EQ("a", Grid->Cells(0, 1));
    EXPECT_EQ("c", Grid->Cells(2, 1));
    EXPECT_EQ("", Grid->Cells(3, 1));
    EXPECT_EQ(5, Grid->Rows(1)->Count());
    Grid->Cols(2)->Put(4, "z");
    EXPECT_EQ("z", Grid->Cells(2, 4));
    EXPECT_EQ("c", Grid->Cols(2)->Strings(1));
    EXPECT_THROW(Grid->Rows(1)->Delete(0), EGridError);
    EXPECT_THROW(Grid->Rows(5), EGridError);
    Grid->Rows(1)->Clear();
    EXPECT_EQ("", Grid->Cells(0, 1));
}

TEST_F(Grids, StreamingStoresDefaultsAwayAndSizesAsLists) {
    TForm form(nullptr);
    form.SetName("Form1");
    auto* g = new TStringGrid(&form);
    g->SetName("G");
    g->SetParent(&form);
    String text = WriteComponentText(&form);
    EXPECT_NE(String::npos, text.find("object G: TStringGrid\n    Left = 0\n    Top = 0\n"
                                      "    Width = 320\n    Height = 120\n    TabOrder = 0\n"
                                      "  end"))
        << text;

    g->SetColCount(3);
    g->SetFixedRows(0);
    g->SetColWidths(2, 90);
    g->SetOptions(g->Options() << TGridOption::goEditing);
    text = WriteComponentText(&form);
    EXPECT_NE(String::npos, text.find("ColWidths = (\n      64\n      64\n      90)")) << text;
    EXPECT_NE(String::npos, text.find("goRangeSelect, goEditing]")) << text;
    std::unique_ptr<TComponent> again(ReadComponentText(text, "grid.vfm"));
    auto* g2 = As<TStringGrid>(again->FindComponent("G"));
    EXPECT_EQ(90, g2->ColWidths(2));
    EXPECT_EQ(0, g2->FixedRows());
    EXPECT_TRUE(g2->Options().Contains(TGridOption::goEditing));
    EXPECT_EQ(text, WriteComponentText(again.get()));
}

TEST_F(Grids, OnDrawCellSeesEachCellWithItsState) {
    std::vector<std::tuple<Integer, Integer, bool, bool>> cells;
    Grid->SetOnDrawCell([&](TObject*, Integer ACol, Integer ARow, TRect, TGridDrawState S) {
        cells.emplace_back(ACol, ARow, S.Contains(TGridDrawStateFlag::gdFixed),
                           S.Contains(TGridDrawStateFlag::gdFocused));
    });
    Focus();
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(std::make_tuple(0, 0, true, false), cells.front());
    EXPECT_NE(cells.end(),
              std::find(cells.begin(), cells.end(), std::make_tuple(1, 1, false, true)));
    EXPECT_NE(cells.end(),
              std::find(cells.begin(), cells.end(), std::make_tuple(2, 1, false, false)));
}

TEST_F(Grids, EachStyleDrawsFixedCellsLinesSelectionAndTheDisabledGrid) {
    Grid->SetCells(2, 2, "W");
    for (const char* name : {"Classic", "System", "Midnight"}) {
        SCOPED_TRACE(name);
        TStyleManager::SetStyle(name);
        Grid->SetEnabled(true);
        Focus();
        Grid->SetRow(1);
        Press(VK_DOWN, {ssShift});
        Form->Repaint();
        const TControlLook look = TControlLook::Current();
        EXPECT_EQ(ColorToRGB(look.Face()), PixelAt(CellAt(0, 2).X, CellAt(0, 2).Y));
        EXPECT_EQ(ColorToRGB(look.Field(TLookState::Normal).Face),
                  PixelAt(CellAt(3, 3).X, CellAt(3, 3).Y));
        EXPECT_EQ(ColorToRGB(look.Line()), PixelAt(10 + 1 + 64, CellAt(3, 3).Y));
        // The range (1, 1)-(1, 2): the cell beside the current one is highlighted.
        EXPECT_EQ(ColorToRGB(look.Highlight()), PixelAt(CellAt(1, 1).X + 20, CellAt(1, 1).Y));

        Grid->SetEnabled(false);
        Form->Repaint();
        EXPECT_EQ(ColorToRGB(look.Field(TLookState::Disabled).Face),
                  PixelAt(CellAt(3, 3).X, CellAt(3, 3).Y));
    }
}

} // namespace
