// The data grid over SQLite tables on a headless form: a 100,000-row table read
// only as far as the grid shows it, columns, keys and the mouse moving the
// record, edits posted through the data link, streaming and its looks.
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>
#include <vcl/Themes.h>
#include <vcl/backend/Headless.h>
#include <vcl/classes/TextForm.h>
#include <vcl/stdctrls/ControlLook.h>
#include <vcldb/DB.h>
#include <vcldb/DBGrids.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

using enum TShiftStateFlag;

constexpr int BigRows = 100000;

// The grid with its vertical bar in reach, to find the thumb.
class TTestGrid : public TDBGrid {
public:
    using TCustomGrid::VertBar;
    using TDBGrid::TDBGrid;
};

// big(id, name, qty) of 100,000 rows, made once for the suite; small(id, name,
// qty) of three rows, made afresh for each test.
class DBGrid : public ::testing::Test {
protected:
    static inline fs::path Dir;

    static void SetUpTestSuite() {
        Dir = fs::temp_directory_path() / ("vcldb-grid-" + std::to_string(getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        TSQLiteConnection db(nullptr);
        db.SetCreateIfMissing(true);
        db.SetDatabaseName((Dir / "grid.db").string());
        db.ExecSQL("CREATE TABLE big(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                   IntToStr(BigRows) + ") INSERT INTO big SELECT i, 'Name' || i, i % 100 FROM n;");
    }
    static void TearDownTestSuite() { fs::remove_all(Dir); }

    THeadlessWindowSystem& H = Headless();
    std::unique_ptr<TForm> Form;
    TSQLiteConnection* DB = nullptr;
    TSQLiteTable* Table = nullptr;
    TDataSource* Source = nullptr;
    TTestGrid* Grid = nullptr;

    void SetUp() override {
        H.ResetCounters();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(10, 20, 400, 300);
        DB = new TSQLiteConnection(Form.get());
        DB->SetDatabaseName((Dir / "grid.db").string());
        DB->ExecSQL("DROP TABLE IF EXISTS small;"
                    "CREATE TABLE small(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER);"
                    "INSERT INTO small VALUES (1, 'Ann', 5), (2, 'Bob', 7), (3, 'Cid', 9);");
        Table = new TSQLiteTable(Form.get());
        Table->SetConnection(DB);
        Source = new TDataSource(Form.get());
        Source->SetDataSet(Table);
        Grid = new TTestGrid(Form.get());
        Grid->SetName("Grid");
        Grid->SetBounds(10, 10, 300, 200);
        Grid->SetParent(Form.get());
        Grid->SetDataSource(Source);
        Form->Show();
        Pump();
    }
    void TearDown() override {
        TStyleManager::SetStyle(TStyleManager::ClassicStyleName);
        Form.reset();
        Pump();
    }
    void Open(const char* Name) {
        Table->SetTableName(Name);
        Table->Open();
        Pump();
    }
    void Pump() { Application->ProcessMessages(); }
    void Key(Word K, TShiftState Mods = {}) {
        H.Key(Form->Handle(), K, Mods);
        Pump();
    }
    void Type(const String& Text) {
        H.Type(Form->Handle(), Text);
        Pump();
    }
    // The middle of a cell in form coordinates.
    TPoint CellAt(Integer ACol, Integer ARow) {
        const TRect r = Grid->CellRect(ACol, ARow);
        return {Grid->Left() + (r.Left + r.Right) / 2, Grid->Top() + (r.Top + r.Bottom) / 2};
    }
    void ClickCell(Integer ACol, Integer ARow) {
        H.Click(Form->Handle(), CellAt(ACol, ARow));
        Pump();
    }
    TColor PixelAt(TPoint P) { return PixelToColor(H.Pixel(Form->Handle(), P.X, P.Y)); }
    String Stored(const String& SQL) {
        TSQLiteStatement s = DB->Prepare(SQL);
        s.Step();
        const TFieldValue v = s.Column(0);
        s.Reset();
        return std::get<String>(v);
    }
};

TEST_F(DBGrid, ScrollingAHundredThousandRowsReadsOnlyWhatItShows) {
    Open("big");
    const Integer rows = Grid->VisibleRecordCount();
    ASSERT_GE(rows, 5);
    EXPECT_EQ(Grid->RowCount() - 1, rows);
    EXPECT_EQ("Name1", Grid->RecordText(0, 1));
    EXPECT_EQ("Name" + IntToStr(rows), Grid->RecordText(rows - 1, 1));
    const TTableStats opened = Table->Stats();
    EXPECT_LT(opened.RowsRead, 200);

    // Down a record at a time: each record is read once, a window page at a time.
    Grid->SetFocus();
    for (int i = 0; i < 300; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(301, Table->RecNo());
    EXPECT_EQ("Name301", Grid->RecordText(rows - 1, 1));
    EXPECT_EQ("Name" + IntToStr(301 - rows + 1), Grid->RecordText(0, 1));
    EXPECT_LE(Table->Stats().RowsRead - opened.RowsRead, 300 + 2 * 64);

    // A page at a time the records passed are read a few times at most: the
    // window turns a page forward while the grid looks back at the rows that came
    // into view, and turns back again.
    const TTableStats paged = Table->Stats();
    for (int i = 0; i < 100; ++i)
        Key(VK_NEXT);
    const Integer passed = 100 * (rows - 1);
    EXPECT_EQ(301 + passed, Table->RecNo());
    EXPECT_EQ("Name" + IntToStr(Table->RecNo()), Grid->RecordText(rows - 1, 1));
    EXPECT_LE(Table->Stats().RowsRead - paged.RowsRead, 3 * passed + 3 * 64);
    EXPECT_LE(Table->Stats().RowsHeld, 64 + 1);

    // The thumb dragged to the middle reads one window there, not what lies between.
    const TTableStats before = Table->Stats();
    const TRect thumb = Grid->VertBar().ThumbRect();
    const Integer barX = Grid->Left() + (thumb.Left + thumb.Right) / 2;
    const Integer middle = Grid->Top() + Grid->Height() / 2;
    H.MouseDown(Form->Handle(), TRawButton::Left, {barX, Grid->Top() + thumb.Top + 2});
    H.MouseMove(Form->Handle(), {barX, middle}, {ssLeft});
    H.MouseUp(Form->Handle(), TRawButton::Left, {barX, middle});
    Pump();
    EXPECT_GT(Table->RecNo(), BigRows / 3);
    EXPECT_LT(Table->RecNo(), BigRows * 2 / 3);
    EXPECT_EQ(Table->FieldByName("name")->AsString(), Grid->RecordText(Grid->Row() - 1, 1));
    EXPECT_LT(Table->Stats().RowsRead - before.RowsRead, 200);

    // The last record stands at the bottom with the ones before it above.
    Key(VK_END, {ssCtrl});
    EXPECT_EQ(rows, Grid->Row());
    EXPECT_EQ("Name100000", Grid->RecordText(rows - 1, 1));
    EXPECT_EQ("Name" + IntToStr(BigRows - rows + 1), Grid->RecordText(0, 1));
    EXPECT_LT(Table->Stats().RowsRead, 5000);
}

TEST_F(DBGrid, ColumnsChooseFieldsTitlesAndWidths) {
    Open("small");
    // Without columns of its own every field is a column, titled by its label.
    ASSERT_EQ(3, Grid->ColumnCount());
    EXPECT_EQ("name", Grid->ShownColumn(1)->Title()->Caption());
    EXPECT_EQ(0, Grid->Columns()->Count());

    TColumn* name = Grid->Columns()->Add();
    name->SetFieldName("name");
    name->Title()->SetCaption("Name");
    name->SetWidth(120);
    TColumn* qty = Grid->Columns()->Add();
    qty->SetFieldName("qty");
    qty->SetAlignment(TAlignment::taRightJustify);
    ASSERT_EQ(2, Grid->ColumnCount());
    EXPECT_EQ(120, Grid->ColWidths(1));
    EXPECT_EQ(64, Grid->ColWidths(2));
    EXPECT_EQ("Ann", Grid->RecordText(0, 0));
    EXPECT_EQ("7", Grid->RecordText(1, 1));
    EXPECT_EQ("qty", qty->Title()->Caption());
    qty->SetVisible(false);
    EXPECT_EQ(1, Grid->ColumnCount());
}

TEST_F(DBGrid, KeysAndClicksMoveTheRecordAndRaiseTheirEvents) {
    Open("small");
    std::vector<String> clicks;
    Grid->SetOnCellClick([&](TColumn* C) { clicks.push_back("cell " + C->FieldName()); });
    Grid->SetOnTitleClick([&](TColumn* C) { clicks.push_back("title " + C->FieldName()); });
    ClickCell(2, 3);
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(3, Table->RecNo());
    EXPECT_EQ(3, Grid->Row());
    EXPECT_EQ("name", Grid->SelectedField()->FieldName());
    ClickCell(3, 0);
    EXPECT_EQ((std::vector<String>{"cell name", "title qty"}), clicks);

    Key(VK_UP);
    EXPECT_EQ(2, Table->RecNo());
    Key(VK_HOME, {ssCtrl});
    EXPECT_EQ(1, Table->RecNo());
    Key(VK_RIGHT);
    EXPECT_EQ("qty", Grid->SelectedField()->FieldName());
    H.Wheel(Form->Handle(), -1, CellAt(2, 1));
    Pump();
    EXPECT_EQ(3, Table->RecNo());

    // From code too: the grid follows the data set.
    Table->First();
    Pump();
    EXPECT_EQ(1, Grid->Row());
}

TEST_F(DBGrid, AnEditedCellPostsThroughTheDataLink) {
    Open("small");
    Grid->SetFocus();
    Key(VK_RIGHT); // to name
    Key(VK_F1 + 1);
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ("Ann", Grid->InplaceEditor()->Text());
    EXPECT_EQ(TDataSetState::dsBrowse, Table->State());
    Type("Zed");
    EXPECT_EQ(TDataSetState::dsEdit, Table->State());
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ("Zed", Table->FieldByName("name")->AsString());
    EXPECT_EQ("Ann", Stored("SELECT name FROM small WHERE id = 1"));
    Key(VK_DOWN); // leaving the record posts it
    EXPECT_EQ(TDataSetState::dsBrowse, Table->State());
    EXPECT_EQ("Zed", Stored("SELECT name FROM small WHERE id = 1"));
    EXPECT_EQ("Zed", Grid->RecordText(0, 1));

    // Escape takes the cell back, and Escape again the record.
    Type("Q");
    EXPECT_EQ("Q", Grid->InplaceEditor()->Text());
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ("Bob", Grid->RecordText(1, 1));
    EXPECT_EQ(TDataSetState::dsEdit, Table->State());
    Key(VK_ESCAPE);
    EXPECT_EQ(TDataSetState::dsBrowse, Table->State());

    // Read-only: no editor opens.
    Grid->SetReadOnly(true);
    Type("X");
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ("Bob", Stored("SELECT name FROM small WHERE id = 2"));
}

TEST_F(DBGrid, DownPastTheLastRecordAppendsOneThatLeavingTheGridCancels) {
    Open("small");
    auto* other = new TEdit(Form.get());
    other->SetBounds(10, 250, 100, 23);
    other->SetParent(Form.get());
    Grid->SetFocus();
    Key(VK_END, {ssCtrl});
    Key(VK_DOWN);
    EXPECT_EQ(TDataSetState::dsInsert, Table->State());
    EXPECT_EQ(4, Grid->VisibleRecordCount());
    other->SetFocus();
    Pump();
    EXPECT_EQ(TDataSetState::dsBrowse, Table->State());
    EXPECT_EQ(3, Table->RecordCount());

    // Typed into, it is posted by the next move.
    Grid->SetFocus();
    Key(VK_DOWN);
    Key(VK_RIGHT);
    Type("Dee");
    Key(VK_UP);
    EXPECT_EQ(TDataSetState::dsBrowse, Table->State());
    EXPECT_EQ("Dee", Stored("SELECT name FROM small WHERE id = 4"));
    EXPECT_EQ(4, Grid->VisibleRecordCount());
}

TEST_F(DBGrid, CtrlDeleteDeletesTheRecordWhenTheUserConfirms) {
    Open("small");
    Grid->SetFocus();
    Key(VK_DOWN);
    H.MessageBoxAnswers.push_back(mrCancel);
    Key(VK_DELETE, {ssCtrl});
    EXPECT_EQ(3, Table->RecordCount());
    H.MessageBoxAnswers.push_back(mrOk);
    Key(VK_DELETE, {ssCtrl});
    EXPECT_EQ(2, Table->RecordCount());
    EXPECT_EQ("Cid", Grid->RecordText(Grid->Row() - 1, 1));
    EXPECT_EQ(2u, H.Messages().size());
    // Without dgConfirmDelete it asks nothing.
    Grid->SetOptions(Grid->Options() >> TDBGridOption::dgConfirmDelete);
    Key(VK_DELETE, {ssCtrl});
    EXPECT_EQ(1, Table->RecordCount());
    EXPECT_EQ(2u, H.Messages().size());
}

TEST_F(DBGrid, StreamsItsColumnsAndStoresDefaultsAway) {
    TForm form(nullptr);
    form.SetName("Form1");
    auto* g = new TDBGrid(&form);
    g->SetName("G");
    g->SetParent(&form);
    String text = WriteComponentText(&form);
    EXPECT_NE(String::npos, text.find("object G: TDBGrid\n    Left = 0\n    Top = 0\n"
                                      "    Width = 320\n    Height = 120\n    TabOrder = 0\n"
                                      "  end"))
        << text;
    TColumn* c = g->Columns()->Add();
    c->SetFieldName("name");
    c->Title()->SetCaption("Name");
    c->SetWidth(120);
    g->Columns()->Add()->SetFieldName("qty");
    g->SetOptions(g->Options() >> TDBGridOption::dgIndicator);
    text = WriteComponentText(&form);
    EXPECT_NE(String::npos, text.find("    Columns = <\n      item\n        FieldName = 'name'\n"
                                      "        Title.Caption = 'Name'\n        Width = 120\n"
                                      "      end\n      item\n        FieldName = 'qty'\n"
                                      "      end>\n"))
        << text;
    std::unique_ptr<TComponent> again(ReadComponentText(text, "grid.vfm"));
    auto* g2 = As<TDBGrid>(again->FindComponent("G"));
    ASSERT_EQ(2, g2->Columns()->Count());
    EXPECT_EQ("Name", g2->Columns()->Items(0)->Title()->Caption());
    EXPECT_FALSE(g2->Options().Contains(TDBGridOption::dgIndicator));
    EXPECT_EQ(text, WriteComponentText(again.get()));
}

TEST_F(DBGrid, EachStyleDrawsTitlesTheIndicatorCellsAndTheDisabledGrid) {
    Open("small");
    for (const char* name : {"Classic", "System", "Midnight"}) {
        SCOPED_TRACE(name);
        TStyleManager::SetStyle(name);
        Grid->SetEnabled(true);
        Form->Repaint();
        const TControlLook look = TControlLook::Current();
        const TPoint title = CellAt(1, 0);
        EXPECT_EQ(ColorToRGB(look.Face()), PixelAt({title.X + 25, title.Y}));
        // The indicator's arrow points at the current record.
        EXPECT_EQ(ColorToRGB(look.FaceText()), PixelAt(CellAt(0, 1)));
        EXPECT_EQ(ColorToRGB(look.Face()), PixelAt(CellAt(0, 2)));
        EXPECT_EQ(ColorToRGB(look.Field(TLookState::Normal).Face),
                  PixelAt({CellAt(1, 2).X + 25, CellAt(1, 2).Y}));
        Grid->SetEnabled(false);
        Form->Repaint();
        EXPECT_EQ(ColorToRGB(look.Field(TLookState::Disabled).Face),
                  PixelAt({CellAt(1, 2).X + 25, CellAt(1, 2).Y}));
        EXPECT_EQ(ColorToRGB(look.DisabledText()), PixelAt(CellAt(0, 1)));
    }
}

} // namespace

namespace {

// What the grid reads its rows with: the records around the current one, the
// data set staying where it is, with its pending values and without a notice.
TEST(VisitRecords, ShowsTheNeighboursAndLeavesTheDataSetAsItWas) {
    TMemDataSet data(nullptr);
    data.FieldDefs()->Add("N", TFieldType::ftInteger);
    data.CreateDataSet();
    for (int i = 1; i <= 5; ++i) {
        data.Append();
        data.FieldByName("N")->SetAsInteger(i);
        data.Post();
    }
    data.SetRecNo(2);
    data.Edit();
    data.FieldByName("N")->SetAsInteger(20);
    int scrolls = 0;
    data.SetAfterScroll([&](TDataSet*) { ++scrolls; });
    std::vector<Int64> seen;
    auto visit = [&] { seen.push_back(data.FieldByName("N")->AsInteger()); };
    EXPECT_EQ(1, data.VisitRecords(3, 4, visit));
    EXPECT_EQ((std::vector<Int64>{1, 20, 3, 4}), seen);
    EXPECT_EQ(TDataSetState::dsEdit, data.State());
    EXPECT_EQ(20, data.FieldByName("N")->AsInteger());
    EXPECT_EQ(0, scrolls);
    data.Post();
    EXPECT_EQ(2, data.RecNo());

    // Past the end: as many as there are.
    data.Last();
    seen.clear();
    EXPECT_EQ(0, data.VisitRecords(0, 3, visit));
    EXPECT_EQ((std::vector<Int64>{5}), seen);
    EXPECT_EQ(5, data.RecNo());
}

} // namespace
