// The memory data set's records in a form: written through a filer and read back.
#include "Fixtures.h"

#include <vcl/classes/Filer.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// One value of a defined property, as a form holds it.
struct Token {
    // Tells which of the other members carries the value; the rest keep their defaults. The start
    // and end of a list are tokens too, without a value.
    TValueType Type;
    String Text;
    Int64 Int = 0;
    double Float = 0;
};
using Tokens = std::vector<Token>;

// A filer that keeps the values of one defined property in a list.
class ListWriter : public TWriter {
public:
    // Holds only a reference, so the caller's list must outlive the writer and receives each token
    // as it is written.
    explicit ListWriter(Tokens& Out) : FOut(Out) {}
    TComponent* Root() const override { return nullptr; }
    void DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData,
                        bool HasData) override {
        // When HasData is false the callback is not run and the list stays empty, which the check
        // on the emptied data set relies on.
        if (Name == "Records" && HasData) WriteData(*this);
    }
    void DefineBinaryProperty(const String&, const TStreamProc&, const TStreamProc&,
                              bool) override {}
    void WriteInteger(Int64 V) override { FOut.push_back({TValueType::vaInteger, {}, V}); }
    void WriteFloat(double V) override { FOut.push_back({TValueType::vaExtended, {}, 0, V}); }
    void WriteString(const String& V) override { FOut.push_back({TValueType::vaString, V}); }
    // A null field value arrives here as the word Null. It is not the vaNull token, which ends the
    // list.
    void WriteIdent(const String& V) override { FOut.push_back({TValueType::vaIdent, V}); }
    void WriteBoolean(bool V) override {
        FOut.push_back({V ? TValueType::vaTrue : TValueType::vaFalse, {}});
    }
    void WriteListBegin() override { FOut.push_back({TValueType::vaList, {}}); }
    void WriteListEnd() override { FOut.push_back({TValueType::vaNull, {}}); }

private:
    Tokens& FOut;
};

// Plays a token list back in order, with FPos as the only moving state. Each typed read checks the
// token before using it, so a data set that asks for the wrong kind gets EReadError. Reading past
// the last token throws from at(). A reader can go through its list once, so a second pass needs a
// new one.
class ListReader : public TReader {
public:
    explicit ListReader(const Tokens& In) : FIn(In) {}
    TComponent* Root() const override { return nullptr; }
    void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc&,
                        bool) override {
        if (Name == "Records") ReadData(*this);
    }
    void DefineBinaryProperty(const String&, const TStreamProc&, const TStreamProc&,
                              bool) override {}
    // Only looks at the next token without moving on, so the caller can choose the matching read
    // or detect the end of the list.
    TValueType NextValue() override { return FIn.at(FPos).Type; }
    Int64 ReadInteger() override { return Take(TValueType::vaInteger).Int; }
    double ReadFloat() override { return Take(TValueType::vaExtended).Float; }
    String ReadString() override { return Take(TValueType::vaString).Text; }
    String ReadIdent() override { return Take(TValueType::vaIdent).Text; }
    // The token type itself is the value, so there is no member to read.
    bool ReadBoolean() override { return FIn.at(FPos++).Type == TValueType::vaTrue; }
    void ReadListBegin() override { Take(TValueType::vaList); }
    bool EndOfList() override { return NextValue() == TValueType::vaNull; }
    void ReadListEnd() override { Take(TValueType::vaNull); }

private:
    // The position moves only after the type has matched, so a mismatch leaves it on the offending
    // token. The reference points into the caller's list.
    const Token& Take(TValueType T) {
        if (FIn.at(FPos).Type != T) throw EReadError("Invalid property value");
        return FIn.at(FPos++);
    }
    const Tokens& FIn;
    std::size_t FPos = 0;
};

// Values in the stored list carry no field names. Both sides must therefore define the same fields
// in the same order.
void DefineTable(TMemDataSet& DS) {
    DS.FieldDefs()->Add("ID", TFieldType::ftInteger);
    DS.FieldDefs()->Add("NAME", TFieldType::ftString, 10);
    DS.FieldDefs()->Add("OK", TFieldType::ftBoolean);
    DS.FieldDefs()->Add("BORN", TFieldType::ftDate);
    DS.FieldDefs()->Add("PRICE", TFieldType::ftFloat);
}

} // namespace

TEST(MemDataSet, RecordsTravelThroughAFormAndStayAcrossCloseAndOpen) {
    TMemDataSet out(nullptr);
    DefineTable(out);
    out.CreateDataSet();
    out.Append();
    out.FieldByName("ID")->SetAsInteger(1);
    out.FieldByName("NAME")->SetAsString("O'Neil");
    out.FieldByName("OK")->SetAsBoolean(true);
    out.FieldByName("BORN")->SetAsString("1970-01-02");
    out.FieldByName("PRICE")->SetAsFloat(0.1);
    out.Post();
    out.Append();
    out.FieldByName("ID")->SetAsInteger(2);
    out.Post(); // the rest stays null
    out.Close();

    Tokens form;
    ListWriter writer(form);
    // The data set is closed at this point, so its records have to be kept apart from the open
    // state.
    out.DefineProperties(writer);
    // One token begins the list, two records of five values follow, and one token ends it: 1 + 10
    // + 1 = 12. Index 7 is therefore the NAME of the second record.
    ASSERT_EQ(form.size(), 12u);
    EXPECT_EQ(form[2].Text, "O'Neil");
    EXPECT_EQ(form[3].Type, TValueType::vaTrue);
    EXPECT_EQ(form[4].Text, "1970-01-02"); // dates as text, not day numbers
    EXPECT_EQ(form[7].Text, "Null");

    TMemDataSet in(nullptr);
    DefineTable(in);
    ListReader reader(form);
    // The records are read while the data set is still closed, and Open then shows them.
    in.DefineProperties(reader);
    in.Open();
    EXPECT_EQ(in.RecordCount(), 2);
    EXPECT_EQ(in.FieldByName("NAME")->AsString(), "O'Neil");
    EXPECT_TRUE(in.FieldByName("OK")->AsBoolean());
    // Counting days from 1899-12-30, 1970-01-01 is 25569, so the day after it is 25570.
    EXPECT_EQ(in.FieldByName("BORN")->AsDateTime(), 25570.0);
    // Exact equality holds because the price travels as a double and is never turned into text.
    EXPECT_EQ(in.FieldByName("PRICE")->AsFloat(), 0.1);
    in.Next();
    EXPECT_TRUE(in.FieldByName("NAME")->IsNull());
    EXPECT_TRUE(in.FieldByName("BORN")->IsNull());

    // An empty data set writes no records at all.
    in.EmptyDataSet();
    EXPECT_TRUE(in.IsEmpty());
    Tokens none;
    ListWriter empty(none);
    in.DefineProperties(empty);
    EXPECT_TRUE(none.empty());
}

TEST(MemDataSet, RecordsThatDoNotMatchTheDefinitionsAreRefused) {
    // The single 1 would suit ID, but the list ends before the other four fields have their
    // values. The refusal is therefore about the count and not the type.
    Tokens form{{TValueType::vaList, {}}, {TValueType::vaInteger, {}, 1}, {TValueType::vaNull, {}}};
    TMemDataSet ds(nullptr);
    DefineTable(ds);
    ListReader reader(form);
    EXPECT_THROW(ds.DefineProperties(reader), EReadError);

    // Without definitions there is no field that the value could belong to.
    TMemDataSet undefined(nullptr);
    ListReader again(form);
    EXPECT_THROW(undefined.DefineProperties(again), EReadError);

    // Definitions changed after records were made: opening says so.
    auto people = dbtest::MakePeople();
    // The kept records have four values each, and the fifth definition makes them disagree.
    people->Close();
    people->FieldDefs()->Add("EXTRA", TFieldType::ftInteger);
    EXPECT_THROW(people->Open(), EDatabaseError);
    EXPECT_FALSE(people->Active());
}

// What a form reader does with "FieldDefs = < item Name = 'ID' DataType = ftInteger end ... >".
TEST(MemDataSet, FieldDefsAreACollectionAFormFillsByName) {
    TMemDataSet ds(nullptr);
    // The property is reached by its name, as a form reader does, and must be the very object that
    // the accessor returns.
    auto* defs = As<TCollection>(GetObjectProp(&ds, "FieldDefs"));
    ASSERT_EQ(defs, ds.FieldDefs());
    EXPECT_EQ(defs->ItemClass(), ClassOf<TFieldDef>());
    // Only the base class is used here: the collection creates the right item class itself, and
    // the properties are set by name, the enumeration from its text.
    TCollectionItem* item = defs->Add();
    SetStrProp(item, "Name", "CITY");
    SetEnumProp(item, "DataType", "ftString");
    SetOrdProp(item, "Size", 30);
    ds.Open();
    EXPECT_EQ(ds.FieldByName("CITY")->DataType(), TFieldType::ftString);
    EXPECT_EQ(ds.FieldByName("CITY")->Size(), 30);

    TMemDataSet copy(nullptr);
    copy.SetFieldDefs(ds.FieldDefs());
    // Lookup ignores case, so "city" finds CITY. An unknown name raises an error where a null
    // pointer might be expected.
    EXPECT_EQ(copy.FieldDefs()->Find("city")->Size(), 30);
    EXPECT_THROW(copy.FieldDefs()->Find("TOWN"), EDatabaseError);
}
