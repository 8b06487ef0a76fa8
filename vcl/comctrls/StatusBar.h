// TStatusBar: a line of panels along the bottom of a form, or one simple
// text across it (SimplePanel). Panels are a collection, each with its text,
// width, alignment and bevel; a size grip sits in the corner.
#pragma once

#include "vcl/Controls.h"
#include "vcl/classes/Collection.h"
#include "vcl/stdctrls/StdTypes.h"

namespace vcl {

class TStatusBar;

enum class TStatusPanelBevel : std::uint8_t { pbNone, pbLowered, pbRaised };
VCL_DECLARE_TYPEINFO(TStatusPanelBevel);
enum class TStatusPanelStyle : std::uint8_t { psText, psOwnerDraw };
VCL_DECLARE_TYPEINFO(TStatusPanelStyle);

class TStatusPanel : public TCollectionItem {
    VCL_CLASS(TStatusPanel, TCollectionItem)
public:
    explicit TStatusPanel(TCollection* Collection);

    const String& Text() const { return FText; }
    void SetText(const String& Value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel Value);
    // psOwnerDraw: the bar's OnDrawPanel draws the panel.
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle Value);

    void Assign(const TPersistent* Source) override;

protected:
    String GetDisplayName() const override;

private:
    String FText;
    Integer FWidth = 50;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TStatusPanelBevel FBevel = TStatusPanelBevel::pbLowered;
    TStatusPanelStyle FStyle = TStatusPanelStyle::psText;
};

class TStatusPanels : public TCollection {
    VCL_CLASS(TStatusPanels, TCollection)
public:
    explicit TStatusPanels(TStatusBar* AOwner);

    TStatusPanel* Add() { return static_cast<TStatusPanel*>(inherited::Add()); }
    TStatusPanel* Items(Integer Index) const {
        return static_cast<TStatusPanel*>(inherited::Items(Index));
    }
    TPersistent* GetOwner() const override;

protected:
    void Update(TCollectionItem* Item) override;

private:
    TStatusBar* FStatusBar;
};

using TDrawPanelEvent = TEvent<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

class TStatusBar : public TCustomControl {
    VCL_CLASS(TStatusBar, TCustomControl)
public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;

    void Dispatch(TMessage& Message) override;

    TStatusPanels* Panels() const { return FPanels.get(); }
    void SetPanels(TStatusPanels* Value) { FPanels->Assign(Value); }
    // One text across the whole bar instead of the panels.
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool Value);
    const String& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const String& Value);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool Value);
    // Kept for forms that set it; the application has no hint line to send yet.
    bool AutoHint() const { return FAutoHint; }
    void SetAutoHint(bool Value) { FAutoHint = Value; }

    const TDrawPanelEvent& OnDrawPanel() const { return FOnDrawPanel; }
    void SetOnDrawPanel(const TDrawPanelEvent& Value) { FOnDrawPanel = Value; }

    // Panel Index's rectangle in client coordinates.
    TRect PanelRect(Integer Index) const;
    // The panel at (X, Y), or -1.
    Integer PanelAt(Integer X, Integer Y) const;

protected:
    void Paint() override;
    virtual void DrawPanel(TStatusPanel* Panel, const TRect& Rect);

private:
    friend class TStatusPanels;
    std::unique_ptr<TStatusPanels> FPanels;
    bool FSimplePanel = false;
    String FSimpleText;
    bool FSizeGrip = true;
    bool FAutoHint = false;
    TDrawPanelEvent FOnDrawPanel;
};

} // namespace vcl
