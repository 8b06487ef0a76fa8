// Small published classes that exercise every kind of value the text form format
// stores: the form tests read and write them.
#pragma once

#include <vcl/Classes.h>

namespace formtest {

using namespace vcl;

// A colour type of its own: identifiers where they exist, else $00BBGGRR.
using TSampleColor = Integer;
const TTypeInfo* TypeInfo_TSampleColor();
inline constexpr TSampleColor tcBtnFace = static_cast<TSampleColor>(0xFF00000F);
inline constexpr TSampleColor tcWindowText = static_cast<TSampleColor>(0xFF000008);
inline constexpr TSampleColor tcRed = 0x0000FF;

enum class TSampleAlign : std::uint8_t { taNone, taTop, taClient };
enum class TSampleStyle : std::uint8_t { tsBold, tsItalic, tsUnderline };
using TSampleStyles = TSet<TSampleStyle>;
VCL_DECLARE_TYPEINFO(TSampleAlign);
VCL_DECLARE_TYPEINFO(TSampleStyle);
VCL_DECLARE_TYPEINFO(TSampleStyles);

// A persistent sub-object, streamed as Font.Name and so on.
class TSampleFont : public TPersistent {
    VCL_CLASS(TSampleFont, TPersistent)
public:
    const String& Name() const { return FName; }
    void SetName(const String& V) { FName = V; }
    Integer Size() const { return FSize; }
    void SetSize(Integer V) { FSize = V; }
    TSampleStyles Style() const { return FStyle; }
    void SetStyle(TSampleStyles V) { FStyle = V; }
    TSampleColor Color() const { return FColor; }
    void SetColor(TSampleColor V) { FColor = V; }
    void Assign(const TPersistent* Source) override;

private:
    String FName;
    Integer FSize = 10;
    TSampleStyles FStyle;
    TSampleColor FColor = tcWindowText;
};

class TSampleWidget;

// A collection item with a reference: references inside items are resolved too.
class TSampleItem : public TCollectionItem {
    VCL_CLASS(TSampleItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& V) { FCaption = V; }
    Integer Value() const { return FValue; }
    void SetValue(Integer V) { FValue = V; }
    TSampleWidget* Target() const { return FTarget; }
    void SetTarget(TSampleWidget* V) { FTarget = V; }

private:
    String FCaption;
    Integer FValue = 5;
    TSampleWidget* FTarget = nullptr;
};

// A component with a parent, like a control: children are written inside it.
class TSampleWidget : public TComponent {
    VCL_CLASS(TSampleWidget, TComponent)
public:
    explicit TSampleWidget(TComponent* AOwner);
    ~TSampleWidget() override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& V) { FCaption = V; }
    Integer Left() const { return FLeft; }
    void SetLeft(Integer V) { FLeft = V; }
    Integer Top() const { return FTop; }
    void SetTop(Integer V) { FTop = V; }
    Integer Width() const { return FWidth; }
    // Raises EInvalidOperation for a negative width.
    void SetWidth(Integer V);
    Integer Value() const { return FValue; }
    void SetValue(Integer V) { FValue = V; }
    Int64 Big() const { return FBig; }
    void SetBig(Int64 V) { FBig = V; }
    Byte Small() const { return FSmall; }
    void SetSmall(Byte V) { FSmall = V; }
    double Ratio() const { return FRatio; }
    void SetRatio(double V) { FRatio = V; }
    Char Letter() const { return FLetter; }
    void SetLetter(Char V) { FLetter = V; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool V) { FVisible = V; }
    TSampleAlign Align() const { return FAlign; }
    void SetAlign(TSampleAlign V) { FAlign = V; }
    TSampleColor Color() const { return FColor; }
    void SetColor(TSampleColor V) { FColor = V; }
    TSampleFont* Font() const { return FFont.get(); }
    void SetFont(TSampleFont* V) { FFont->Assign(V); }
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* V) { FLines->Assign(V); }
    TOwnedCollection* Items() const { return FItems.get(); }
    void SetItems(TOwnedCollection* V) { FItems->Assign(V); }
    // Items are stored only when there are some.
    bool HasItems() const { return FItems->Count() > 0; }
    TSampleWidget* Buddy() const { return FBuddy; }
    void SetBuddy(TSampleWidget* V);
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent V) { FOnChange = std::move(V); }

    TSampleWidget* Parent() const { return FParent; }
    Integer ChildCount() const { return static_cast<Integer>(FChildren.size()); }
    TSampleWidget* Child(Integer I) const { return FChildren[static_cast<std::size_t>(I)]; }

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Streams Data as binary.
    void DefineProperties(TFiler& Filer) override;

    std::vector<std::uint8_t> Data;

    // What Loaded saw: it runs once, after references are resolved.
    int LoadedCalls = 0;
    bool ReadingAtLoaded = true;
    bool LoadingAtLoaded = false;
    TSampleWidget* BuddyAtLoaded = nullptr;
    // Live instances, so tests see that a failed read leaks nothing.
    static int Instances;

private:
    String FCaption;
    Integer FLeft = 0;
    Integer FTop = 0;
    Integer FWidth = 85;
    Integer FValue = 0;
    Int64 FBig = 0;
    Byte FSmall = 0;
    double FRatio = 0;
    Char FLetter = 'A';
    bool FVisible = true;
    TSampleAlign FAlign = TSampleAlign::taNone;
    TSampleColor FColor = tcBtnFace;
    std::unique_ptr<TSampleFont> FFont;
    std::unique_ptr<TStringList> FLines;
    std::unique_ptr<TOwnedCollection> FItems;
    TSampleWidget* FBuddy = nullptr;
    TNotifyEvent FOnChange;
    TSampleWidget* FParent = nullptr;
    std::vector<TSampleWidget*> FChildren;
};

// A widget with a published sub-component, streamed as Edit.Caption.
class TSamplePanel : public TSampleWidget {
    VCL_CLASS(TSamplePanel, TSampleWidget)
public:
    explicit TSamplePanel(TComponent* AOwner);
    TSampleWidget* Edit() const { return FEdit; }

private:
    TSampleWidget* FEdit;
};

// A root with published handlers and fields.
class TSampleForm : public TSampleWidget {
    VCL_CLASS(TSampleForm, TSampleWidget)
public:
    using TSampleWidget::TSampleWidget;

    void ButtonClick(TObject* Sender) { LastSender = Sender; }
    void Resize(Integer NewWidth) { LastWidth = NewWidth; }

    TSampleWidget* Button1 = nullptr;
    TSamplePanel* Panel1 = nullptr;
    TObject* LastSender = nullptr;
    Integer LastWidth = 0;
};

// Roots that build themselves from their form resources, as frames do; the
// second one's resource changes what the first one's made.
class TSampleFrame : public TSampleForm {
    VCL_CLASS(TSampleFrame, TSampleForm)
public:
    explicit TSampleFrame(TComponent* AOwner);
};

class TSampleFrame2 : public TSampleFrame {
    VCL_CLASS(TSampleFrame2, TSampleFrame)
public:
    explicit TSampleFrame2(TComponent* AOwner);
};

} // namespace formtest
