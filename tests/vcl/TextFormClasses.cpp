/*
 * Implements sample components and registers their properties, defaults, methods and fields, so
 * that streaming has something of each kind to work on. Widgets form a tree through parent and
 * child pointers, kept in step on both sides, and may also point at a buddy. Some members record
 * what happened during loading for a test to look at. The frames load their own resources while
 * being constructed.
 */
#include "TextFormClasses.h"

#include <algorithm>

namespace formtest {

// Raised in the constructor and lowered in the destructor, so it gives the number of live widgets.
// A TSamplePanel counts as two: itself and the edit it creates.
int TSampleWidget::Instances = 0;

namespace {

struct TColorName {
    TSampleColor Value;
    const char* Name;
};
constexpr TColorName ColorNames[] = {
    {tcBtnFace, "tcBtnFace"}, {tcWindowText, "tcWindowText"}, {tcRed, "tcRed"}};

// Gives false for a colour without a name and leaves Ident untouched.
bool ColorToIdent(Int64 Value, String& Ident) {
    for (const auto& c : ColorNames)
        if (c.Value == Value) {
            Ident = c.Name;
            return true;
        }
    return false;
}

// The reverse lookup ignores case, so "TCRED" finds tcRed. Value is unchanged when nothing
// matches.
bool IdentToColor(const String& Ident, Int64& Value) {
    for (const auto& c : ColorNames)
        if (SameText(c.Name, Ident)) {
            Value = c.Value;
            return true;
        }
    return false;
}

} // namespace

const TTypeInfo* TypeInfo_TSampleColor() {
    // Built on the first call and then shared, so each caller gets the same pointer.
    static const TTypeInfo* info =
        MakeIntegerType("TSampleColor", INT32_MIN, INT32_MAX, ColorToIdent, IdentToColor, 8);
    return info;
}

VCL_ENUM_TYPEINFO(TSampleAlign, "taNone", "taTop", "taClient")
VCL_ENUM_TYPEINFO(TSampleStyle, "tsBold", "tsItalic", "tsUnderline")
VCL_SET_TYPEINFO(TSampleStyles, TSampleStyle)

// clang-format off
VCL_IMPLEMENT_CLASS(TSampleFont, "TSampleFont",
    .Property("Name", &TSampleFont::Name, &TSampleFont::SetName)
    .Property("Size", &TSampleFont::Size, &TSampleFont::SetSize).Default(10)
    .Property("Style", &TSampleFont::Style, &TSampleFont::SetStyle)
    .Property("Color", &TSampleFont::Color, &TSampleFont::SetColor, TypeInfo_TSampleColor())
        .Default(tcWindowText))
// clang-format on

void TSampleFont::Assign(const TPersistent* Source) {
    // A null source or one of another class fails the cast and is left to the inherited method.
    if (auto* f = dynamic_cast<const TSampleFont*>(Source)) {
        FName = f->FName;
        FSize = f->FSize;
        FStyle = f->FStyle;
        FColor = f->FColor;
        return;
    }
    inherited::Assign(Source);
}

// clang-format off
VCL_IMPLEMENT_CLASS(TSampleItem, "TSampleItem",
    .Property("Caption", &TSampleItem::Caption, &TSampleItem::SetCaption)
    .Property("Value", &TSampleItem::Value, &TSampleItem::SetValue).NoDefault()
    .Property("Target", &TSampleItem::Target, &TSampleItem::SetTarget))
// clang-format on

// clang-format off
VCL_IMPLEMENT_CLASS(TSampleWidget, "TSampleWidget",
    .Property("Caption", &TSampleWidget::Caption, &TSampleWidget::SetCaption, TypeInfo_TCaption())
    .Property("Left", &TSampleWidget::Left, &TSampleWidget::SetLeft).Default(0)
    .Property("Top", &TSampleWidget::Top, &TSampleWidget::SetTop).Default(0)
    .Property("Width", &TSampleWidget::Width, &TSampleWidget::SetWidth).Default(85)
    .Property("Value", &TSampleWidget::Value, &TSampleWidget::SetValue).NoDefault()
    .Property("Big", &TSampleWidget::Big, &TSampleWidget::SetBig).Default(Int64{0})
    .Property("Small", &TSampleWidget::Small, &TSampleWidget::SetSmall).Default(0)
    .Property("Ratio", &TSampleWidget::Ratio, &TSampleWidget::SetRatio)
    .Property("Letter", &TSampleWidget::Letter, &TSampleWidget::SetLetter).Default(Char('A'))
    .Property("Visible", &TSampleWidget::Visible, &TSampleWidget::SetVisible).Default(true)
    .Property("Align", &TSampleWidget::Align, &TSampleWidget::SetAlign)
        .Default(TSampleAlign::taNone)
    .Property("Color", &TSampleWidget::Color, &TSampleWidget::SetColor, TypeInfo_TSampleColor())
        .Default(tcBtnFace)
    .Property("Font", &TSampleWidget::Font, &TSampleWidget::SetFont)
    .Property("Lines", &TSampleWidget::Lines, &TSampleWidget::SetLines)
    .Property("Items", &TSampleWidget::Items, &TSampleWidget::SetItems)
        .Stored(&TSampleWidget::HasItems)
    .Property("Buddy", &TSampleWidget::Buddy, &TSampleWidget::SetBuddy)
    .Property("OnChange", &TSampleWidget::OnChange, &TSampleWidget::SetOnChange))
// clang-format on

TSampleWidget::TSampleWidget(TComponent* AOwner)
    : TComponent(AOwner), FFont(std::make_unique<TSampleFont>()),
      FLines(std::make_unique<TStringList>()),
      FItems(std::make_unique<TOwnedCollection>(this, ClassOf<TSampleItem>())) {
    ++Instances;
}

TSampleWidget::~TSampleWidget() {
    // Children are unparented, not deleted. Otherwise their own destructors would reach into this
    // widget's list after it is gone.
    for (TSampleWidget* c : FChildren)
        c->FParent = nullptr;
    if (FParent) std::erase(FParent->FChildren, this);
    --Instances;
}

void TSampleWidget::SetWidth(Integer V) {
    // Checked before the assignment, so a refused value leaves the old width in place. Zero is
    // allowed.
    if (V < 0) throw EInvalidOperation("Width must not be negative");
    FWidth = V;
}

void TSampleWidget::SetBuddy(TSampleWidget* V) {
    // The old buddy is released before the new one is registered, and either may be null. The
    // registration is what lets Notification clear FBuddy when the buddy is destroyed first.
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = V;
    if (FBuddy) FBuddy->FreeNotification(this);
}

void TSampleWidget::SetParentComponent(TComponent* Value) {
    // Leaving the old parent first keeps a widget in one child list at most. Null, or a component
    // that is not a TSampleWidget, leaves it without a parent.
    if (FParent) std::erase(FParent->FChildren, this);
    FParent = dynamic_cast<TSampleWidget*>(Value);
    if (FParent) FParent->FChildren.push_back(this);
}

void TSampleWidget::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    // Reports just the children owned by Root. A panel's inner edit is owned by the panel, so it
    // is passed over when the form is the root.
    for (TSampleWidget* c : FChildren)
        if (c->Owner() == Root) Proc(c);
}

void TSampleWidget::Loaded() {
    // The state is recorded before the inherited call, which ends the loading state.
    ++LoadedCalls;
    ReadingAtLoaded = ComponentState().Contains(TComponentStateFlag::csReading);
    LoadingAtLoaded = ComponentState().Contains(TComponentStateFlag::csLoading);
    BuddyAtLoaded = FBuddy;
    inherited::Loaded();
}

void TSampleWidget::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // Without this FBuddy would dangle, and the next SetBuddy would call into a destroyed widget.
    if (Operation == TOperation::opRemove && AComponent == FBuddy) FBuddy = nullptr;
}

void TSampleWidget::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    // The last argument makes an empty Data leave no trace in the output. When reading, the buffer
    // takes the size of the whole stream before it is filled.
    Filer.DefineBinaryProperty(
        "Data",
        [this](TStream& S) {
            Data.resize(static_cast<std::size_t>(S.Size()));
            S.ReadBuffer(Data.data(), static_cast<Int64>(Data.size()));
        },
        [this](TStream& S) { S.WriteBuffer(Data.data(), static_cast<Int64>(Data.size())); },
        !Data.empty());
}

// clang-format off
VCL_IMPLEMENT_CLASS(TSamplePanel, "TSamplePanel",
    .Property("Edit", &TSamplePanel::Edit, nullptr))
// clang-format on

TSamplePanel::TSamplePanel(TComponent* AOwner)
    : TSampleWidget(AOwner), FEdit(new TSampleWidget(this)) {
    // The panel both owns and parents the edit. It is marked as a subcomponent because it is
    // reached through the read-only "Edit" property, whose setter is null.
    FEdit->SetName("Edit");
    FEdit->SetSubComponent(true);
    FEdit->SetParentComponent(this);
}

// clang-format off
VCL_IMPLEMENT_CLASS(TSampleForm, "TSampleForm",
    .Method("ButtonClick", &TSampleForm::ButtonClick)
    .Method("Resize", &TSampleForm::Resize)
    .Field("Button1", &TSampleForm::Button1)
    .Field("Panel1", &TSampleForm::Panel1))
// clang-format on

VCL_IMPLEMENT_CLASS(TSampleFrame, "TSampleFrame", )

TSampleFrame::TSampleFrame(TComponent* AOwner) : TSampleForm(AOwner) {
    // Each constructor names its own class. Creating a TSampleFrame2 therefore makes this call for
    // TSampleFrame first, and then the one for TSampleFrame2 on top of its result.
    InitComponentRes(this, ClassOf<TSampleFrame>());
}

VCL_IMPLEMENT_CLASS(TSampleFrame2, "TSampleFrame2", )

TSampleFrame2::TSampleFrame2(TComponent* AOwner) : TSampleFrame(AOwner) {
    InitComponentRes(this, ClassOf<TSampleFrame2>());
}

} // namespace formtest
