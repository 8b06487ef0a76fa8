// TBitBtn: a push button with a picture beside its caption. Kind makes it one
// of the standard buttons of a dialog, with the caption, picture, modal result
// and Default or Cancel that go with it; bkClose closes the form.
#pragma once

#include "vcl/buttons/ButtonGlyph.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/Button.h"

namespace vcl {

enum class TBitBtnKind : std::uint8_t {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
VCL_DECLARE_TYPEINFO(TBitBtnKind);

class TBitBtn : public TButton {
    VCL_CLASS(TBitBtn, TButton)
public:
    explicit TBitBtn(TComponent* AOwner);
    ~TBitBtn() override;

    void Click() override;

    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind Value);
    TBitmap* Glyph() const { return FGlyph.Glyph(); }
    void SetGlyph(TBitmap* Value) { FGlyph.SetGlyph(Value); }
    TNumGlyphs NumGlyphs() const { return FGlyph.NumGlyphs(); }
    void SetNumGlyphs(TNumGlyphs Value) { FGlyph.SetNumGlyphs(Value); }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    // From the edge to the glyph; -1 centres glyph and caption together.
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer Value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer Value);

    // The caption a kind gives (empty for bkCustom).
    static String KindCaption(TBitBtnKind Kind);
    static TModalResult KindModalResult(TBitBtnKind Kind);

    // Stored only where they differ from what the kind gives.
    bool IsCaptionStored() const;
    bool IsModalResultStored() const { return ModalResult() != KindModalResult(FKind); }
    bool IsDefaultStored() const;
    bool IsCancelStored() const;
    bool IsCustomGlyph() const { return !FGlyph.Glyph()->Empty(); }

    // The writers a form uses: they note what the form gave, which the kind
    // then leaves alone.
    void SetDefaultRead(bool Value);
    void SetCancelRead(bool Value);
    void SetModalResultRead(Integer Value);

protected:
    void Paint() override;
    void SetText(const String& Value) override;
    void Loaded() override;

private:
    TButtonGlyph FGlyph;
    TBitBtnKind FKind = TBitBtnKind::bkCustom;
    TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
    Integer FMargin = -1;
    Integer FSpacing = 4;
    // What a form gave, so that the kind read with it does not replace it.
    enum TRead : std::uint8_t { rdCaption = 1, rdDefault = 2, rdCancel = 4, rdModalResult = 8 };
    std::uint8_t FRead = 0;
};

} // namespace vcl
