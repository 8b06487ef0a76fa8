// Fields: the type enumeration, conversions between kinds, ranges and null values.
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vcl;

// Exercises field objects through a memory data set: values are written with one typed setter and
// read with others, and the results or exact error texts are compared. The assertions below fix
// the enumeration's numbers at compile time. The fixture gives its tests an appended record that
// is not posted, so each setter works on that record directly. Range and conversion errors are
// checked both when storing and when reading in a narrower type. The last test builds its own data
// set to check the definitions instead of the values.
static_assert(static_cast<int>(TFieldType::ftUnknown) == 0);
static_assert(static_cast<int>(TFieldType::ftString) == 1);
static_assert(static_cast<int>(TFieldType::ftSmallint) == 2);
static_assert(static_cast<int>(TFieldType::ftInteger) == 3);
static_assert(static_cast<int>(TFieldType::ftWord) == 4);
static_assert(static_cast<int>(TFieldType::ftBoolean) == 5);
static_assert(static_cast<int>(TFieldType::ftFloat) == 6);
static_assert(static_cast<int>(TFieldType::ftCurrency) == 7);
// The numbers jump here from 7 to 11. An enumerator inserted or removed in between without
// adjusting the rest shifts this value and stops the build.
static_assert(static_cast<int>(TFieldType::ftDateTime) == 11);
static_assert(static_cast<int>(TFieldType::ftAutoInc) == 14);
static_assert(static_cast<int>(TFieldType::ftMemo) == 16);
static_assert(static_cast<int>(TFieldType::ftWideString) == 24);
static_assert(static_cast<int>(TFieldType::ftLargeint) == 25);
static_assert(static_cast<int>(TFieldType::ftSingle) == 51);

namespace {

// A one-record data set in edit state with one field of each kind.
struct Kinds : ::testing::Test {
    TMemDataSet DS{nullptr};
    void SetUp() override {
        const std::pair<const char*, TFieldType> defs[] = {
            {"S", TFieldType::ftString},   {"SI", TFieldType::ftSmallint},
            {"I", TFieldType::ftInteger},  {"W", TFieldType::ftWord},
            {"L", TFieldType::ftLargeint}, {"F", TFieldType::ftFloat},
            {"B", TFieldType::ftBoolean},  {"D", TFieldType::ftDate},
            {"T", TFieldType::ftTime},     {"DT", TFieldType::ftDateTime},
            {"M", TFieldType::ftMemo},     {"C", TFieldType::ftCurrency}};
        for (auto& [name, type] : defs)
            DS.FieldDefs()->Add(name, type);
        DS.SetName("Kinds");
        DS.CreateDataSet();
        // The record is never posted, so the fields stay writable for the whole test and begin as
        // null.
        DS.Append();
    }
    TField* F(const char* Name) { return DS.FieldByName(Name); }
};

// Turns the outcome of a call into text, so that one comparison checks both the exception class
// and its message. A call that returns normally gives "no error", which makes a missing exception
// fail the comparison. Exceptions not derived from Exception pass through.
String Message(const std::function<void()>& Fn) {
    try {
        Fn();
    } catch (const Exception& e) {
        return String(e.ClassName()) + ": " + e.Message();
    }
    return "no error";
}

} // namespace

TEST(FieldType, NamesFollowTheEnumeration) {
    const TTypeInfo* info = TypeInfo<TFieldType>();
    EXPECT_EQ(GetEnumName(info, 25), "ftLargeint");
    EXPECT_EQ(GetEnumValue(info, "ftWideString"), 24);
    EXPECT_EQ(FieldClassOf(TFieldType::ftSmallint), ClassOf<TSmallintField>());
    // This type has a number but no field class. The last test in the file uses it to make Open
    // fail.
    EXPECT_EQ(FieldClassOf(TFieldType::ftADT), nullptr);
}

TEST_F(Kinds, EachKindReportsItsType) {
    EXPECT_EQ(F("SI")->DataType(), TFieldType::ftSmallint);
    EXPECT_EQ(F("DT")->DataType(), TFieldType::ftDateTime);
    EXPECT_EQ(F("C")->DataType(), TFieldType::ftCurrency);
    EXPECT_TRUE(F("W")->InheritsFrom(ClassOf<TIntegerField>()));
    EXPECT_EQ(F("I")->FieldNo(), 3);
    // Until a label is set, the field name stands in for it.
    EXPECT_EQ(F("I")->DisplayLabel(), "I");
    F("I")->SetDisplayLabel("Number");
    EXPECT_EQ(F("I")->DisplayLabel(), "Number");
}

TEST_F(Kinds, NullReadsAsZeroEmptyAndFalse) {
    for (Integer i = 0; i < DS.Fields()->Count(); ++i) {
        TField* f = DS.Fields()->Fields(i);
        SCOPED_TRACE(f->FieldName());
        EXPECT_TRUE(f->IsNull());
        EXPECT_EQ(f->AsString(), "");
        EXPECT_EQ(f->AsInteger(), 0);
        EXPECT_EQ(f->AsFloat(), 0.0);
        EXPECT_FALSE(f->AsBoolean());
    }
    // A value goes in first, so that the null seen next comes from Clear and not from the fresh
    // record.
    F("I")->SetAsInteger(4);
    F("I")->Clear();
    EXPECT_TRUE(F("I")->IsNull());
    // A blank text counts as no value for an integer field: it neither raises the conversion error
    // that '12a' gives nor stores 0.
    F("I")->SetAsString(" ");
    EXPECT_TRUE(F("I")->IsNull());
}

// A float field gives its integer by rounding to the nearest, halves to even.
TEST_F(Kinds, FloatToIntegerRoundsHalvesToEven) {
    // 2.5 goes down to 2 and 3.5 goes up to 4, since both choose the even neighbour. 2.4999 and
    // 2.5001 show that only exact halves follow this rule.
    const std::pair<double, Integer> cases[] = {{2.5, 2},   {3.5, 4},    {-2.5, -2},
                                                {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (auto [value, expected] : cases) {
        F("F")->SetAsFloat(value);
        EXPECT_EQ(F("F")->AsInteger(), expected) << value;
        EXPECT_EQ(F("F")->AsLargeInt(), expected) << value;
    }
    // The float field accepts 3e9. The limit applies only when it is read as a 32-bit integer,
    // where the value must raise an error and not wrap around.
    F("F")->SetAsFloat(3e9);
    EXPECT_EQ(Message([&] { F("F")->AsInteger(); }),
              "EDatabaseError: 3e+09 is not a valid value for field 'F'. The allowed range is "
              "-2147483648 to 2147483647");
    // NaN compares false with both limits, so a check that only asks "too small or too large"
    // would let it through.
    F("F")->SetAsFloat(NAN);
    EXPECT_THROW(F("F")->AsInteger(), EDatabaseError);
    // Writing a float into an integer field rounds the same way.
    F("I")->SetAsFloat(2.5);
    EXPECT_EQ(F("I")->AsInteger(), 2);
}

TEST_F(Kinds, IntegerKindsRefuseValuesOutsideTheirRange) {
    struct Case {
        const char* Field;
        Int64 Value;
        bool Accepted;
    };
    // Most cases sit on a limit or one step past it, such as 32767 and 32768 for SI. INT32_MAX is
    // widened before 1 is added, since the sum would overflow in 32 bits. L has no refused case
    // because every Int64 fits.
    const Case cases[] = {{"SI", 32767, true},
                          {"SI", -32768, true},
                          {"SI", 32768, false},
                          {"W", 65535, true},
                          {"W", -1, false},
                          {"I", INT32_MAX, true},
                          {"I", Int64{INT32_MAX} + 1, false},
                          {"L", INT64_MIN, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Field) + " " + IntToStr(c.Value));
        // 7 fits every kind, so a refused write can be told apart from one that stored something.
        F(c.Field)->SetAsLargeInt(7);
        if (c.Accepted) {
            F(c.Field)->SetAsLargeInt(c.Value);
            EXPECT_EQ(F(c.Field)->AsLargeInt(), c.Value);
        } else {
            EXPECT_THROW(F(c.Field)->SetAsLargeInt(c.Value), EDatabaseError);
            EXPECT_EQ(F(c.Field)->AsLargeInt(), 7); // the old value stays
        }
    }
    // 40000 is a proper integer but too large for the field, so the range error appears. 12a below
    // is no integer at all and fails earlier, with a different exception class.
    EXPECT_EQ(Message([&] { F("SI")->SetAsString("40000"); }),
              "EDatabaseError: 40000 is not a valid value for field 'SI'. The allowed range is "
              "-32768 to 32767");
    EXPECT_EQ(Message([&] { F("I")->SetAsString("12a"); }),
              "EConvertError: '12a' is not a valid integer value");
    // The 64-bit field holds 2 to the power 40, so storing works and the narrower read is what
    // fails.
    F("L")->SetAsLargeInt(Int64{1} << 40);
    EXPECT_THROW(F("L")->AsInteger(), EDatabaseError);
}

TEST_F(Kinds, TextConvertsToAndFromEveryKind) {
    struct Case {
        const char* Field;
        const char* In;
        const char* Out;
    };
    // Output has one fixed form whatever the input looked like: trailing zeros go, milliseconds
    // take three digits, the T becomes a space, and a date alone gains midnight.
    const Case cases[] = {{"S", "it's", "it's"},
                          {"I", "-12", "-12"},
                          {"F", "2.50", "2.5"},
                          {"C", "0.1", "0.1"},
                          {"B", "true", "True"},
                          {"B", "FALSE", "False"},
                          {"D", "2024-02-29", "2024-02-29"},
                          {"T", "14:05:09.25", "14:05:09.250"},
                          {"DT", "2024-05-31T14:05:09", "2024-05-31 14:05:09"},
                          {"DT", "2024-05-31", "2024-05-31 00:00:00"},
                          {"M", "line\nline", "line\nline"}};
    for (const Case& c : cases) {
        F(c.Field)->SetAsString(c.In);
        EXPECT_EQ(F(c.Field)->AsString(), c.Out) << c.Field << " " << c.In;
        // These fields have no text events or display formats, so all three texts agree.
        EXPECT_EQ(F(c.Field)->Text(), c.Out);
        EXPECT_EQ(F(c.Field)->DisplayText(), c.Out);
    }
    EXPECT_EQ(Message([&] { F("B")->SetAsString("maybe"); }),
              "EDatabaseError: 'maybe' is not a valid boolean value for field 'B'");
    // 2023 has no 29 February and a day has no hour 24. Both raise an error and do not roll over
    // to the next day.
    EXPECT_THROW(F("D")->SetAsString("2023-02-29"), EConvertError);
    EXPECT_THROW(F("T")->SetAsString("24:00"), EConvertError);
}

TEST_F(Kinds, ValuesCrossKinds) {
    F("S")->SetAsInteger(42);
    EXPECT_EQ(F("S")->AsString(), "42");
    EXPECT_EQ(F("S")->AsInteger(), 42);
    F("S")->SetAsBoolean(true);
    EXPECT_TRUE(F("S")->AsBoolean());
    F("S")->SetAsString("x");
    EXPECT_THROW(F("S")->AsInteger(), EConvertError);

    // Any value but zero should become true, so the 2 is not kept and reads back as 1.
    F("B")->SetAsInteger(2);
    EXPECT_EQ(F("B")->AsInteger(), 1);
    F("I")->SetAsBoolean(true);
    EXPECT_EQ(F("I")->AsInteger(), 1);

    F("D")->SetAsDateTime(45351.75); // 2024-02-29 18:00
    // The date field drops the fraction, so 45351.75 reads back as 45351.0. The time field below
    // shows only the fraction: 0.75 of 24 hours is 18:00.
    EXPECT_EQ(F("D")->AsString(), "2024-02-29");
    EXPECT_EQ(F("D")->AsDateTime(), 45351.0);
    F("T")->SetAsDateTime(45351.75);
    EXPECT_EQ(F("T")->AsString(), "18:00:00");
    // Day zero is 1899-12-30, so noon on that day is 0.5. The date in 1815 below lies before it
    // and has a negative day number.
    F("DT")->SetAsString("1899-12-30 12:00");
    EXPECT_EQ(F("DT")->AsFloat(), 0.5);
    F("DT")->SetAsString("1815-12-10 00:00:00");
    EXPECT_EQ(F("DT")->AsString(), "1815-12-10 00:00:00");
}

TEST(FieldDefs, DuplicateNamesAndUnknownTypesAreRefused) {
    TMemDataSet ds(nullptr);
    ds.FieldDefs()->Add("A", TFieldType::ftInteger);
    // Names are compared without regard to case, so "a" collides with "A".
    EXPECT_THROW(ds.FieldDefs()->Add("a", TFieldType::ftString), EDatabaseError);
    // Adding the definition succeeds; the type is refused only when Open needs a field class for
    // it.
    ds.FieldDefs()->Add("X", TFieldType::ftADT);
    try {
        ds.Open();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'X' is of an unknown type");
    }
    EXPECT_FALSE(ds.Active());
    // The valid field A must not remain either: a failed Open leaves no fields behind.
    EXPECT_EQ(ds.Fields()->Count(), 0);
}
