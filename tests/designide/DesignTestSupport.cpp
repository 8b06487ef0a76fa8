/*
 * Publishes the probe components' properties under their names and sets up, for each test, a form
 * with a designer double on it. The property tables pair a getter with a setter and add a named
 * type where the C++ type alone would not tell the editors enough. The fixture's helpers pass the
 * current designer to GetComponentProperties and collect what its callback delivers, so they work
 * only between SetUp and TearDown. The window system is shared between tests, and its wait hook is
 * therefore cleared at both ends.
 */
#include "DesignTestSupport.h"

namespace designtest {

// The static makes the type once, so repeated calls return the same pointer and editors can be
// matched to it.
const TTypeInfo* TypeInfo_TProbeIndex() {
    static const TTypeInfo* info = MakeIntegerType("TProbeIndex");
    return info;
}

// The names stand in the order of the enumerators in the header; a new enumerator needs its name
// at the same place.
VCL_ENUM_TYPEINFO(TProbeKind, "pkNone", "pkSmall", "pkLarge")

// clang-format off
VCL_IMPLEMENT_CLASS(TProbeItem, "TProbeItem",
    .Property("Caption", &TProbeItem::Caption, &TProbeItem::SetCaption)
    .Property("Value", &TProbeItem::Value, &TProbeItem::SetValue))

VCL_IMPLEMENT_CLASS(TProbe, "TProbe",
    .Property("Count", &TProbe::Count, &TProbe::SetCount)
    .Property("Small", &TProbe::Small, &TProbe::SetSmall)
    .Property("Index", &TProbe::Index, &TProbe::SetIndex, TypeInfo_TProbeIndex())
    .Property("Letter", &TProbe::Letter, &TProbe::SetLetter)
    .Property("Kind", &TProbe::Kind, &TProbe::SetKind)
    .Property("Flag", &TProbe::Flag, &TProbe::SetFlag)
    .Property("Ratio", &TProbe::Ratio, &TProbe::SetRatio)
    .Property("Text", &TProbe::Text, &TProbe::SetText)
    .Property("Caption", &TProbe::Caption, &TProbe::SetCaption, TypeInfo_TCaption())
    .Property("Styles", &TProbe::Styles, &TProbe::SetStyles)
    .Property("Color", &TProbe::Color, &TProbe::SetColor, TypeInfo_TColor())
    .Property("Cursor", &TProbe::Cursor, &TProbe::SetCursor, TypeInfo_TCursor())
    .Property("Font", &TProbe::Font, &TProbe::SetFont)
    .Property("Lines", &TProbe::Lines, &TProbe::SetLines)
    .Property("Items", &TProbe::Items, &TProbe::SetItems)
    .Property("Buddy", &TProbe::Buddy, &TProbe::SetBuddy)
    .Property("Link", &TProbe::Link, &TProbe::SetLink)
    .Property("OnClick", &TProbe::OnClick, &TProbe::SetOnClick)
    .Property("OnChange", &TProbe::OnChange, &TProbe::SetOnChange))

VCL_IMPLEMENT_CLASS(TEventProbe, "TEventProbe",
    .Property("OnEnter", &TEventProbe::OnEnter, &TEventProbe::SetOnEnter)
    .Property("OnExit", &TEventProbe::OnExit, &TEventProbe::SetOnExit))
// clang-format on

TProbe::TProbe(TComponent* AOwner)
    : TComponent(AOwner), FFont(std::make_unique<TFont>()), FLines(std::make_unique<TStringList>()),
      FItems(std::make_unique<TOwnedCollection>(this, ClassOf<TProbeItem>())) {}

TProbe::~TProbe() = default;

void DesignTest::SetUp() {
    H.ResetCounters();
    H.OnWait = nullptr;
    Form = std::make_unique<TForm>(nullptr);
    Form->SetName("Form1");
    Designer = std::make_shared<TTestDesigner>(Form.get());
}

// The hook's closure holds a pointer to this fixture, so it must not outlive the test.
void DesignTest::TearDown() {
    H.OnWait = nullptr;
    Form.reset();
}

// The form owns the probe: callers do not delete it, and the pointer is good until TearDown at the
// latest.
TProbe* DesignTest::AddProbe(const char* Name) {
    auto* p = new TProbe(Form.get());
    p->SetName(Name);
    return p;
}

// Keyed by name, so the order is lost and a later editor replaces an earlier one of the same name.
// Names keeps both order and repeats.
std::map<String, IPropertyPtr> DesignTest::Props(std::initializer_list<TPersistent*> Objects,
                                                 TTypeKinds Kinds) {
    std::map<String, IPropertyPtr> props;
    GetComponentProperties(std::make_shared<TDesignerSelections>(Objects), Kinds, Designer,
                           [&](const IPropertyPtr& P) { props[P->GetName()] = P; });
    return props;
}

std::vector<String> DesignTest::Names(std::initializer_list<TPersistent*> Objects,
                                      TTypeKinds Kinds) {
    std::vector<String> names;
    GetComponentProperties(std::make_shared<TDesignerSelections>(Objects), Kinds, Designer,
                           [&](const IPropertyPtr& P) { names.push_back(P->GetName()); });
    return names;
}

std::vector<String> DesignTest::Values(const IPropertyPtr& Prop) {
    std::vector<String> values;
    Prop->GetValues([&](const String& S) { values.push_back(S); });
    return values;
}

// The hook stays armed through waits without a modal form and then fires once. It is cleared
// before Fn runs and not after, so that Fn can call OnModal again for a form it opens itself.
void DesignTest::OnModal(std::function<void(TCustomForm*)> Fn) {
    H.OnWait = [this, Fn] {
        TCustomForm* modal = Application->ModalForm();
        if (!modal) return;
        // Clearing OnWait destroys this closure: keep what runs next.
        auto fn = Fn;
        H.OnWait = nullptr;
        fn(modal);
    };
}

} // namespace designtest
