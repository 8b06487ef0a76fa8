// What the address control tests share: a headless form to put controls on, a
// font of a chosen measured height, and an address table in a private SQLite
// database.
#pragma once

#include <VeltaSamplesVclDb/MvDBAddress_Common.h>

#include <vcl/Forms.h>
#include <vcl/backend/Headless.h>
#include <vcldb/DB.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace addrtest {

using namespace vcl;

// A font whose "Yy" measures Height pixels on the screen. The face may differ from
// machine to machine, so the pixel height is searched for.
inline void SetMeasuredHeight(TFont& Font, Integer Height) {
    for (Integer h = -4; h > -80; --h) {
        Font.SetHeight(h);
        if (MvScreenFontHeight(&Font) == Height) return;
    }
    ADD_FAILURE() << "no font height measures " << Height;
}

// The screen's resolution for one scope.
class TScreenDpi {
public:
    explicit TScreenDpi(Integer Dpi) : FOld(ScreenPixelsPerInch()) { SetScreenPixelsPerInch(Dpi); }
    ~TScreenDpi() { SetScreenPixelsPerInch(FOld); }
    TScreenDpi(const TScreenDpi&) = delete;
    TScreenDpi& operator=(const TScreenDpi&) = delete;

private:
    Integer FOld;
};

// The columns of the address book, in the order of the field-name indexes 1 to 7.
inline constexpr const char* AddressColumns[7] = {"first", "last",  "addr1", "addr2",
                                                  "city",  "state", "zip"};

// An address book in a private database: addresses(id, first, last, addr1, addr2,
// city, state, zip) with two rows, open in a table behind a data source.
struct TAddressBook {
    TSQLiteConnection DB{nullptr};
    TSQLiteTable Table{nullptr};
    TDataSource Source{nullptr};

    TAddressBook() {
        DB.SetDatabaseName(":memory:");
        DB.Open();
        DB.ExecSQL("CREATE TABLE addresses (id INTEGER PRIMARY KEY, first TEXT, last TEXT, "
                   "addr1 TEXT, addr2 TEXT, city TEXT, state TEXT, zip TEXT);"
                   "INSERT INTO addresses VALUES (1, 'Ada', 'Byron', '12 Square', '', "
                   "'Springfield', 'IL', '62701');"
                   "INSERT INTO addresses VALUES (2, 'Grace', 'Hopper', '1 Navy Yard', "
                   "'Building 7', 'Arlington', 'VA', '22202');");
        Table.SetName("Addresses");
        Table.SetConnection(&DB);
        Table.SetTableName("addresses");
        Source.SetDataSet(&Table);
        Table.Open();
    }
    // The stored value of a column of row Id, read back from the database itself.
    String Stored(Integer Id, const char* Column) {
        TSQLiteStatement s = DB.Prepare(String("SELECT ") + QuoteIdentifier(Column) +
                                        " FROM addresses WHERE id = ?");
        s.BindInt64(1, Id);
        if (!s.Step()) return "<no row>";
        const TFieldValue v = s.Column(0);
        if (const auto* text = std::get_if<String>(&v)) return *text;
        return "<not text>";
    }
    TField* Field(const char* Name) { return Table.FieldByName(Name); }
};

// Every test starts with a shown form in the headless window system.
class HeadlessForm : public ::testing::Test {
protected:
    THeadlessWindowSystem& H = Headless();
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);

    void SetUp() override {
        H.ResetCounters();
        Application->SetOnException(nullptr);
        Form->SetBounds(0, 0, 640, 480);
    }
    void Show() {
        Form->Show();
        Pump();
    }
    void Pump() { Application->ProcessMessages(); }
    void Type(const String& Text) {
        H.Type(Form->Handle(), Text);
        Pump();
    }
    void Key(Word K, TShiftState Mods = {}) {
        H.Key(Form->Handle(), K, Mods);
        Pump();
    }
    // Focuses Control by clicking into it, as a user would.
    void ClickInto(TControl* Control) {
        const TPoint p = Control->ClientToScreen({2, 2});
        const TPoint o = Form->ClientToScreen({0, 0});
        H.Click(Form->Handle(), {p.X - o.X, p.Y - o.Y});
        Pump();
    }
    // Clicks into Control, selects its whole text and types Text over it.
    void TypeOver(TControl* Control, const String& Text) {
        ClickInto(Control);
        Key(VK_HOME);
        Key(VK_END, {TShiftStateFlag::ssShift});
        Type(Text);
    }
};

// Records every change an address control reports.
struct TChangeLog {
    std::vector<std::pair<TMvEditField, String>> Changes;
    TMvEditChangeEvent Handler() {
        return [this](TMvEditField Field, String Text) { Changes.emplace_back(Field, Text); };
    }
};

} // namespace addrtest
