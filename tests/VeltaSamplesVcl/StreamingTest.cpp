#include "SpinnerTestSupport.h"

#include <vcl/Classes.h>

#include <algorithm>

using namespace mvtest;

namespace {

class PublishedTables : public FormTest {
protected:
    static std::vector<String> Names(TClass C) {
        std::vector<String> v;
        for (PPropInfo p : GetPropList(C))
            v.push_back(p->Name);
        return v;
    }
    // Stored as the writer decides: stored, and differing from a declared default.
    static bool Written(const TObject* O, const char* Name) {
        PPropInfo p = GetPropInfo(O, Name);
        EXPECT_NE(nullptr, p) << Name;
        if (!p || !p->IsStored(O)) return false;
        if (!p->HasDefault) return true;
        return GetOrdProp(O, Name) != p->Default;
    }
};

bool InOrder(const std::vector<String>& All, const std::vector<String>& Wanted) {
    auto it = All.begin();
    for (const String& w : Wanted) {
        it = std::find(it, All.end(), w);
        if (it == All.end()) return false;
    }
    return true;
}

} // namespace

TEST_F(PublishedTables, TheSpinnerPublishesItsPropertiesInOrder) {
    const auto names = Names(ClassOf<TMvSpinner>());
    EXPECT_TRUE(
        InOrder(names, {"ButtonColor", "ButtonWidth", "Increment",      "Value",       "OnChange",
                        "OnChanging",  "Color",       "DragCursor",     "DragMode",    "Enabled",
                        "Font",        "ParentColor", "ParentShowHint", "PopupMenu",   "ShowHint",
                        "TabOrder",    "TabStop",     "Visible",        "OnClick",     "OnDragDrop",
                        "OnDragOver",  "OnEndDrag",   "OnEnter",        "OnExit",      "OnKeyDown",
                        "OnKeyPress",  "OnKeyUp",     "OnMouseDown",    "OnMouseMove", "OnMouseUp",
                        "OnStartDrag"}));
    EXPECT_EQ(TypeInfo_TColor(), GetPropInfo(ClassOf<TMvSpinner>(), "ButtonColor")->PropType);
    EXPECT_EQ(ClassOf<TMvSpinner>(), ClassOf<TMvCursorSpinner>()->Parent);
    EXPECT_EQ(Names(ClassOf<TMvSpinner>()), Names(ClassOf<TMvCursorSpinner>()));
}

TEST_F(PublishedTables, AFreshSpinnerWritesValueAndParentColorOnly) {
    auto* s = Add<TMvCursorSpinner>("Spin1");
    EXPECT_TRUE(Written(s, "Value"));       // no default: always
    EXPECT_TRUE(Written(s, "ParentColor")); // default true, set false
    EXPECT_FALSE(GetOrdProp(s, "ParentColor"));
    for (const char* n :
         {"ButtonColor", "ButtonWidth", "Increment", "Color", "DragCursor", "DragMode", "Enabled",
          "Height", "HelpContext", "ParentShowHint", "TabStop", "Visible", "Width"})
        EXPECT_FALSE(Written(s, n)) << n;
    s->SetButtonWidth(24);
    s->SetIncrement(-2);
    EXPECT_TRUE(Written(s, "ButtonWidth"));
    EXPECT_TRUE(Written(s, "Increment"));
    SetOrdProp(s, "Value", 12);
    EXPECT_EQ(12, s->Value());
}

TEST_F(PublishedTables, BarsAlwaysWriteColourAndValue) {
    EXPECT_EQ((std::vector<String>{"Caption", "Color", "Value"}), Names(ClassOf<TMvBar>()));
    auto* c = Add<TMvBarChart>("Chart1");
    TMvBar* bar = c->Bars()->Add();
    EXPECT_TRUE(Written(bar, "Color"));
    EXPECT_TRUE(Written(bar, "Value"));
    EXPECT_TRUE(InOrder(Names(ClassOf<TMvBarChart>()), {"Bars", "ShowCaptions", "Font"}));
    EXPECT_FALSE(Written(c, "ShowCaptions"));
    EXPECT_EQ(c->Bars(), GetObjectProp(c, "Bars"));
}
