// A designer double, a component with a property of every kind, and a headless fixture.
#pragma once

#include <designide/DesignEditors.h>
#include <designide/TreeIntf.h>
#include <vcl/Forms.h>
#include <vcl/Graphics.h>
#include <vcl/backend/Headless.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace designtest {

using namespace vcl;

// A distinct named integer type and the probe's enumeration.
const TTypeInfo* TypeInfo_TProbeIndex();
enum class TProbeKind : std::uint8_t { pkNone, pkSmall, pkLarge };
VCL_DECLARE_TYPEINFO(TProbeKind);

// The class the probe's Items collection is built for, with one text and one number to edit in
// each entry.
class TProbeItem : public TCollectionItem {
    VCL_CLASS(TProbeItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& V) { FCaption = V; }
    Integer Value() const { return FValue; }
    void SetValue(Integer V) { FValue = V; }
    // An item without a caption shows its class name, so a list of items has no blank lines.
    String GetDisplayName() const override { return FCaption.empty() ? "TProbeItem" : FCaption; }

private:
    String FCaption;
    Integer FValue = 0;
};

// One published property of every kind the editors handle.
class TProbe : public TComponent {
    VCL_CLASS(TProbe, TComponent)
public:
    explicit TProbe(TComponent* AOwner);
    ~TProbe() override;

    Integer Count() const { return FCount; }
    void SetCount(Integer V) { FCount = V; }
    Byte Small() const { return FSmall; }
    void SetSmall(Byte V) { FSmall = V; }
    Integer Index() const { return FIndex; }
    void SetIndex(Integer V) { FIndex = V; }
    Char Letter() const { return FLetter; }
    void SetLetter(Char V) { FLetter = V; }
    TProbeKind Kind() const { return FKind; }
    void SetKind(TProbeKind V) { FKind = V; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool V) { FFlag = V; }
    double Ratio() const { return FRatio; }
    void SetRatio(double V) { FRatio = V; }
    const String& Text() const { return FText; }
    void SetText(const String& V) { FText = V; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& V) { FCaption = V; }
    TFontStyles Styles() const { return FStyles; }
    void SetStyles(TFontStyles V) { FStyles = V; }
    TColor Color() const { return FColor; }
    void SetColor(TColor V) { FColor = V; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor V) { FCursor = V; }
    TFont* Font() const { return FFont.get(); }
    // Copies the contents of V into the probe's own font. The caller keeps V, and pointers
    // obtained from Font stay valid; Lines and Items work the same way.
    void SetFont(TFont* V) { FFont->Assign(V); }
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* V) { FLines->Assign(V); }
    TCollection* Items() const { return FItems.get(); }
    void SetItems(TCollection* V) { FItems->Assign(V); }
    TProbe* Buddy() const { return FBuddy; }
    // A plain reference that is not owned. Its type is narrower than that of Link, so an editor
    // that lists candidates by class can offer probes here and any component there.
    void SetBuddy(TProbe* V) { FBuddy = V; }
    TComponent* Link() const { return FLink; }
    void SetLink(TComponent* V) { FLink = V; }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent V) { FOnClick = std::move(V); }
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent V) { FOnChange = std::move(V); }

private:
    Integer FCount = 0;
    Byte FSmall = 0;
    Integer FIndex = 0;
    Char FLetter = 'A';
    TProbeKind FKind = TProbeKind::pkNone;
    bool FFlag = false;
    double FRatio = 0;
    String FText;
    String FCaption;
    TFontStyles FStyles;
    TColor FColor = clBtnFace;
    TCursor FCursor = crDefault;
    // Font, list and collection are created in the constructor and not replaced afterwards, so
    // getters and setters use them without a null check.
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TStringList> FLines;
    std::unique_ptr<TOwnedCollection> FItems;
    TProbe* FBuddy = nullptr;
    TComponent* FLink = nullptr;
    TNotifyEvent FOnClick;
    TNotifyEvent FOnChange;
};

// A probe with one event only, for the double-click's fallback to the first event.
class TEventProbe : public TComponent {
    VCL_CLASS(TEventProbe, TComponent)
public:
    using TComponent::TComponent;
    const TNotifyEvent& OnEnter() const { return FOnEnter; }
    void SetOnEnter(TNotifyEvent V) { FOnEnter = std::move(V); }
    const TNotifyEvent& OnExit() const { return FOnExit; }
    void SetOnExit(TNotifyEvent V) { FOnExit = std::move(V); }

private:
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
};

// The designer the editors talk to: a root, a selection, handlers by name.
class TTestDesigner : public IDesigner {
public:
    // The root is not owned and has to outlive every call that uses it.
    explicit TTestDesigner(TComponent* ARoot) : FRoot(ARoot) {}

    // Tests read this and the lists below directly; nothing here resets them, so a test that
    // counts from zero needs a new designer.
    Integer ModifiedCount = 0;
    std::vector<TPersistent*> Selection;
    // The name is stored twice, as the key and inside the TMethod, and a rename has to change
    // both.
    std::map<String, TMethod> Handlers;
    std::vector<String> Shown;
    // Takes one line for each handler asked for or renamed, such as "create ProbeClick" or "rename
    // Old New", in the order of the calls.
    std::vector<String> Log;

    void Modified() override { ++ModifiedCount; }
    void SelectComponent(TPersistent* Instance) override {
        Selection.clear();
        // Null leaves the selection empty instead of putting a null entry into it.
        if (Instance) Selection.push_back(Instance);
    }
    void GetSelections(const IDesignerSelectionsPtr& List) override {
        // Adds to what List already holds; it is not cleared first.
        for (TPersistent* p : Selection)
            List->Add(p);
    }
    void SetSelections(const IDesignerSelectionsPtr& List) override {
        Selection.clear();
        for (Integer i = 0; i < List->Count(); ++i)
            Selection.push_back(List->Items(i));
    }
    TComponent* Root() const override { return FRoot; }
    // The parent and the bounds are ignored. The root becomes the owner, which is what lets
    // UniqueName and GetComponent find the new component.
    TComponent* CreateComponent(TClass ComponentClass, TComponent*, Integer, Integer, Integer,
                                Integer) override {
        auto* c = detail::ComponentOf(ComponentClass->Create(FRoot));
        // Drops the first letter of the class name: TProbe gives Probe, and the first one made is
        // called Probe1.
        String base = ComponentClass->Name.substr(1);
        c->SetName(UniqueName(base));
        return c;
    }
    String UniqueName(const String& BaseName) override {
        // Counts up from 1 to the first free name, so gaps are filled: with Probe1 and Probe3 on
        // the root the answer is Probe2.
        for (Integer i = 1;; ++i) {
            String name = BaseName + std::to_string(i);
            if (!FRoot->FindComponent(name)) return name;
        }
    }
    void GetComponentNames(PTypeInfo TypeData, const TGetStrProc& Proc) override {
        // TypeData has to describe a class. Components of that class and its descendants are
        // offered, but not the root itself, since just what it owns is walked.
        TClass wanted = TypeData->ClassType();
        for (Integer i = 0; i < FRoot->ComponentCount(); ++i)
            if (FRoot->Components(i)->InheritsFrom(wanted)) Proc(FRoot->Components(i)->Name());
    }
    TComponent* GetComponent(const String& Name) override {
        // The root is not among its own components, so it is compared first, without regard to
        // case.
        if (SameText(Name, FRoot->Name())) return FRoot;
        return FRoot->FindComponent(Name);
    }
    String GetComponentName(TComponent* Component) override {
        // A null reference reads as an empty name, which is how an unset component property is
        // shown.
        return Component ? Component->Name() : String();
    }
    // Asking again for a known name returns the handler made first, whatever TypeData says now,
    // yet it is logged again. A new handler has the root as its object and no code, only a name
    // and a signature.
    TMethod CreateMethod(const String& Name, PTypeInfo TypeData) override {
        Log.push_back("create " + Name);
        auto it = Handlers.find(Name);
        if (it == Handlers.end())
            it = Handlers.emplace(Name, TMethod{FRoot, Name, nullptr, TypeData->Signature}).first;
        return it->second;
    }
    // Taken from the method itself and not looked up in Handlers, so it also answers for methods
    // that were not created here.
    String GetMethodName(const TMethod& Method) override { return Method.Name; }
    // The wanted type is ignored: all handlers are offered, in the alphabetical order of the map.
    void GetMethods(PTypeInfo, const TGetStrProc& Proc) override {
        for (const auto& [name, m] : Handlers)
            Proc(name);
    }
    bool MethodExists(const String& Name) override { return Handlers.count(Name) != 0; }
    void RenameMethod(const String& CurName, const String& NewName) override {
        Log.push_back("rename " + CurName + " " + NewName);
        // Taking the node out lets its key change without copying the handler. CurName must exist,
        // since an empty node has no key to set; if NewName is taken, the entry already there
        // stays and the renamed one is dropped.
        auto node = Handlers.extract(CurName);
        node.key() = NewName;
        node.mapped().Name = NewName;
        Handlers.insert(std::move(node));
    }
    void ShowMethod(const String& Name) override { Shown.push_back(Name); }

private:
    TComponent* FRoot;
};

// A form with probes on it, its designer, and the headless window system.
class DesignTest : public ::testing::Test {
protected:
    // A reference to the one window system all tests share, so counters and hooks set on it last
    // until SetUp resets them.
    THeadlessWindowSystem& H = Headless();
    std::unique_ptr<TForm> Form;
    // Shared because the editors are handed the designer as a shared pointer.
    std::shared_ptr<TTestDesigner> Designer;

    void SetUp() override;
    void TearDown() override;

    TProbe* AddProbe(const char* Name);
    // The editors GetComponentProperties offers for Objects, by property name.
    std::map<String, IPropertyPtr> Props(std::initializer_list<TPersistent*> Objects,
                                         TTypeKinds Kinds = tkAny());
    std::vector<String> Names(std::initializer_list<TPersistent*> Objects,
                              TTypeKinds Kinds = tkAny());
    static std::vector<String> Values(const IPropertyPtr& Prop);
    // Runs Fn for the modal form that opens next.
    void OnModal(std::function<void(TCustomForm*)> Fn);
};

} // namespace designtest
