/*
 * Checks that classes can be described at run time and their members reached by name. Two small
 * classes and an enum register their properties, methods and fields through macros. The tests then
 * look up those entries by class and name, and read, write or call through them on a live object.
 * The widget's plain getters and fields confirm that the access by name reached the same data.
 * Lookups that fail either throw or return an empty result, and the tests pin down which does
 * what.
 */
#include <vcl/Classes.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

enum class TShape : std::uint8_t { shCircle, shSquare, shTriangle };
using TShapes = TSet<TShape>;
VCL_DECLARE_TYPEINFO(TShape);
VCL_DECLARE_TYPEINFO(TShapes);
// The names stand in declaration order, because a name's position is its ordinal: position 1 must
// give "shSquare" and "shCircle" must be found at 0.
VCL_ENUM_TYPEINFO(TShape, "shCircle", "shSquare", "shTriangle")
VCL_SET_TYPEINFO(TShapes, TShape)

const TTypeInfo* TypeInfo_TSize() {
    // The static is made once, so each call returns the same pointer. Types are compared by
    // address, and a fresh one per call would never equal itself.
    static const TTypeInfo* info = MakeIntegerType("TShapeSize");
    return info;
}

class TBase : public TComponent {
    VCL_CLASS(TBase, TComponent)
public:
    using TComponent::TComponent;
    Integer Hidden() const { return FHidden; }
    void SetHidden(Integer V) { FHidden = V; }
    Integer Count() const { return FCount; }
    void SetCount(Integer V) { FCount = V; }

private:
    // Starts at the value TWidget declares as the default of Hidden. TBase has the accessors but
    // registers no property for them.
    Integer FHidden = 3;
    Integer FCount = 0;
};

class TWidget : public TBase {
    VCL_CLASS(TWidget, TBase)
public:
    using TBase::TBase;
    TShape Shape() const { return FShape; }
    void SetShape(TShape V) { FShape = V; }
    TShapes Shapes() const { return FShapes; }
    void SetShapes(TShapes V) { FShapes = V; }
    Integer Size() const { return FSize; }
    void SetSize(Integer V) { FSize = V; }
    double Ratio() const { return FRatio; }
    void SetRatio(double V) { FRatio = V; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& V) { FCaption = V; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool V) { FFlag = V; }
    TComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TComponent* V) { FBuddy = V; }
    TNotifyEvent OnPing() const { return FOnPing; }
    void SetOnPing(TNotifyEvent V) { FOnPing = std::move(V); }
    // Index counts from 1 and must be 1 or 2: PartOne passes 1 and reaches FParts[0], PartTwo
    // passes 2 and reaches FParts[1].
    Integer Part(Integer Index) const { return FParts[Index - 1]; }
    void SetPart(Integer Index, Integer V) { FParts[Index - 1] = V; }

    // Takes a sender and so fits TNotifyEvent, while Reset below has no parameter and can be
    // invoked by name but not bound to OnPing.
    void Ping(TObject* Sender) { LastSender = Sender; }
    void Reset() { ++Resets; }

    TObject* LastSender = nullptr;
    int Resets = 0;
    TComponent* Partner = nullptr;

private:
    TShape FShape = TShape::shSquare;
    TShapes FShapes;
    Integer FSize = 0;
    double FRatio = 0;
    String FCaption;
    bool FFlag = true;
    TComponent* FBuddy = nullptr;
    TNotifyEvent FOnPing;
    Integer FParts[2] = {0, 0};
};

} // namespace

// The order of the Property calls in these registrations is the order in which GetPropList returns
// the entries. A property named again in a descendant gets a new entry there.
VCL_IMPLEMENT_CLASS(TBase, "TBase",
    .Property("Count", &TBase::Count, &TBase::SetCount).Default(0))

VCL_IMPLEMENT_CLASS(TWidget, "TWidget",
    .Property("Shape", &TWidget::Shape, &TWidget::SetShape).Default(TShape::shSquare)
    .Property("Shapes", &TWidget::Shapes, &TWidget::SetShapes)
    .Property("Size", &TWidget::Size, &TWidget::SetSize, TypeInfo_TSize()).NoDefault()
    .Property("Hidden", &TWidget::Hidden, &TWidget::SetHidden).Default(3)
    .Property("Count", &TWidget::Count, &TWidget::SetCount).Default(7)
    .Property("Ratio", &TWidget::Ratio, &TWidget::SetRatio)
    .Property("Caption", &TWidget::Caption, &TWidget::SetCaption)
    .Property("Flag", &TWidget::Flag, &TWidget::SetFlag).Default(true)
    .Property("Buddy", &TWidget::Buddy, &TWidget::SetBuddy)
    .Property("OnPing", &TWidget::OnPing, &TWidget::SetOnPing)
    .IndexedProperty("PartOne", 1, &TWidget::Part, &TWidget::SetPart)
    .IndexedProperty("PartTwo", 2, &TWidget::Part, &TWidget::SetPart)
    .Method("Ping", &TWidget::Ping)
    .Method("Reset", &TWidget::Reset)
    .Field("Partner", &TWidget::Partner))

TEST(TypInfo, PropertiesComeInheritedFirstAndRepublishingKeepsThePlace) {
    std::vector<String> names;
    for (PPropInfo p : GetPropList(ClassOf<TWidget>())) names.push_back(p->Name);
    // Count keeps third place from TBase, although TWidget registers it again after Hidden. The
    // properties new in TWidget follow in the order of their registration.
    const std::vector<String> expected = {"Name",    "Tag",     "Count",  "Shape",   "Shapes",
                                          "Size",    "Hidden",  "Ratio",  "Caption", "Flag",
                                          "Buddy",   "OnPing",  "PartOne", "PartTwo"};
    EXPECT_EQ(names, expected);
    // The descendant's entry replaces the ancestor's, with its own default.
    EXPECT_EQ(GetPropInfo(ClassOf<TWidget>(), "count")->Default, 7);
    // The descendant's default of 7 leaves the ancestor's own entry at 0. The lookup above also
    // shows that case does not matter in a name.
    EXPECT_EQ(GetPropInfo(ClassOf<TBase>(), "Count")->Default, 0);
    // Hidden was unpublished in TBase and is published by TWidget.
    EXPECT_EQ(GetPropInfo(ClassOf<TBase>(), "Hidden"), nullptr);
}

TEST(TypInfo, NamedTypesStayDistinct) {
    // Size holds a plain Integer, but it was registered with TypeInfo_TSize, so its type must be a
    // different object from the general integer type.
    EXPECT_NE(GetPropInfo(ClassOf<TWidget>(), "Size")->PropType, TypeInfo_Integer());
    EXPECT_EQ(GetPropInfo(ClassOf<TWidget>(), "Size")->PropType->Name, "TShapeSize");
    EXPECT_EQ(GetPropInfo(ClassOf<TWidget>(), "Shapes")->PropType->CompType, TypeInfo<TShape>());
    EXPECT_EQ(GetPropInfo(ClassOf<TWidget>(), "Buddy")->PropType->ClassType(), ClassOf<TComponent>());
}

TEST(TypInfo, AccessByName) {
    TWidget w(nullptr);
    SetOrdProp(&w, "Size", 42);
    SetEnumProp(&w, "Shape", "shTriangle");
    SetStrProp(&w, "Caption", "hello");
    SetFloatProp(&w, "Ratio", 2.5);
    SetOrdProp(&w, "PartTwo", 9);
    // A set is written as an ordinal property, so it has to be turned into its bits first.
    SetOrdProp(&w, "Shapes", TShapes{TShape::shCircle, TShape::shTriangle}.ToBits());
    EXPECT_EQ(w.Size(), 42);
    EXPECT_EQ(GetEnumProp(&w, "Shape"), "shTriangle");
    EXPECT_EQ(GetStrProp(&w, "Caption"), "hello");
    EXPECT_EQ(GetFloatProp(&w, "Ratio"), 2.5);
    // Both parts share one getter and one setter. Only the index stored in the entry separates
    // them, so writing PartTwo must leave part 1 at 0.
    EXPECT_EQ(w.Part(2), 9);
    EXPECT_EQ(w.Part(1), 0);
    EXPECT_TRUE(w.Shapes().Contains(TShape::shTriangle));
    EXPECT_EQ(GetEnumName(TypeInfo<TShape>(), 1), "shSquare");
    EXPECT_EQ(GetEnumValue(TypeInfo<TShape>(), "SHCIRCLE"), 0);
    // An unknown name gives -1 here, whereas SetEnumProp turns the same name into an
    // EPropertyError.
    EXPECT_EQ(GetEnumValue(TypeInfo<TShape>(), "shOval"), -1);

    try {
        GetOrdProp(&w, "Colour");
        // Reached only if nothing was thrown. The try block is used instead of EXPECT_THROW so
        // that the message can be compared too.
        FAIL();
    } catch (const EPropertyError& e) {
        EXPECT_STREQ(e.what(), "Unknown property: 'Colour'");
    }
    EXPECT_THROW(SetEnumProp(&w, "Shape", "shOval"), EPropertyError);
    EXPECT_THROW(SetStrProp(&w, "Size", "x"), EPropertyError);
}

TEST(TypInfo, ObjectPropertiesAreCheckedCasts) {
    TWidget w(nullptr);
    TComponent buddy(nullptr);
    SetObjectProp(&w, "Buddy", &buddy);
    EXPECT_EQ(GetObjectProp(&w, "Buddy"), &buddy);
    // Null passes the class check and clears the property.
    SetObjectProp(&w, "Buddy", nullptr);
    EXPECT_EQ(w.Buddy(), nullptr);
    TPersistent notAComponent;
    EXPECT_THROW(SetObjectProp(&w, "Buddy", &notAComponent), EInvalidCast);
}

TEST(TypInfo, EventsBindByMethodNameAndCheckTheSignature) {
    TWidget w(nullptr);
    TMethod m = MethodAddress(&w, "Ping");
    ASSERT_TRUE(m);
    EXPECT_EQ(m.Name, "Ping");
    SetMethodProp(&w, "OnPing", m);
    ASSERT_TRUE(w.OnPing());
    // The first pair of parentheses fetches the event, the second calls it with &w as the sender,
    // which Ping stores in LastSender.
    w.OnPing()(&w);
    EXPECT_EQ(w.LastSender, &w);
    EXPECT_EQ(GetMethodProp(&w, "OnPing").Name, "Ping");
    EXPECT_EQ(w.OnPing().Data(), &w);

    // Reset takes no sender: it is no notify event.
    EXPECT_THROW(SetMethodProp(&w, "OnPing", MethodAddress(&w, "Reset")), EPropertyError);
    // A method that is not found gives an empty TMethod that tests false. InvokeMethod throws for
    // the same case.
    EXPECT_FALSE(MethodAddress(&w, "Missing"));

    InvokeMethod(&w, "Reset");
    EXPECT_EQ(w.Resets, 1);
    EXPECT_THROW(InvokeMethod(&w, "Ping"), EPropertyError); // needs an argument
    EXPECT_THROW(InvokeMethod(&w, "Nope"), EPropertyError);
}

TEST(TypInfo, EventsFromLambdasAndMembers) {
    int calls = 0;
    TEvent<void(TObject*, Integer, bool&)> changing = [&](TObject*, Integer v, bool& allow) {
        ++calls;
        // The handler answers through the reference: -1 >= 0 is false, so the caller's allow turns
        // from true to false.
        allow = v >= 0;
    };
    bool allow = true;
    changing(nullptr, -1, allow);
    EXPECT_FALSE(allow);
    EXPECT_EQ(calls, 1);
    // A lambda has no published name to report, while the member event below carries the name it
    // was given.
    EXPECT_TRUE(changing.MethodName().empty());

    TWidget w(nullptr);
    TNotifyEvent e(&w, &TWidget::Ping, "Ping");
    e(nullptr);
    EXPECT_EQ(e.MethodName(), "Ping");
    EXPECT_FALSE(TNotifyEvent());
}

TEST(TypInfo, FieldsAndClassRegistry) {
    EXPECT_EQ(FindClass("twidget"), ClassOf<TWidget>());
    try {
        FindClass("TFoo");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TFoo not found");
    }
    // GetClass reports an unknown class with null, where FindClass throws.
    EXPECT_EQ(GetClass("TFoo"), nullptr);

    TWidget w(nullptr);
    TComponent other(nullptr);
    // The entry belongs to the class and not to an object, so Set is told which instance to write
    // to.
    const TFieldEntry* f = w.ClassType()->FindField("partner");
    ASSERT_NE(f, nullptr);
    f->Set(&w, &other);
    EXPECT_EQ(w.Partner, &other);

    // Components are created by class with their owner.
    TComponent owner(nullptr);
    // The new component belongs to owner, which frees it at the end of the test, so it must not be
    // deleted here.
    TObject* made = FindClass("TWidget")->Create(&owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(made->ClassName(), "TWidget");
    EXPECT_TRUE(made->InheritsFrom(ClassOf<TComponent>()));
    EXPECT_FALSE(made->InheritsFrom(ClassOf<TStream>()));
    // Create is null for a class that cannot be made this way, so callers with an arbitrary class
    // must test it before the call.
    EXPECT_EQ(FindClass("TPersistent")->Create, nullptr);
}

TEST(TypInfo, CheckedCast) {
    TWidget w(nullptr);
    TComponent* c = &w;
    EXPECT_EQ(As<TWidget>(c), &w);
    // A null pointer casts to null without an exception; only an object of the wrong class throws.
    EXPECT_EQ(As<TWidget>(static_cast<TComponent*>(nullptr)), nullptr);
    TComponent plain(nullptr);
    try {
        As<TWidget>(&plain);
        FAIL();
    } catch (const EInvalidCast& e) {
        EXPECT_STREQ(e.what(), "Invalid class typecast");
    }
}
