// TCustomEdit and TEdit: text entry. The text, caret and selection live in a
// TEditBuffer; this control maps keys, the mouse and the clipboard onto it,
// lays the text out, scrolls the caret into view and paints. The memo builds
// on the same machinery with more lines.
//
// Descendants (the data-aware edit) hook in through Change, KeyDown, KeyPress,
// CMExit and SetReadOnly.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/stdctrls/EditBuffer.h"
#include "vcl/stdctrls/EditLayout.h"
#include "vcl/stdctrls/StdTypes.h"

#include <memory>

namespace vcl {

// The border styles of edits, memos, lists and panels.
using TBorderStyle = TFormBorderStyle;
const TTypeInfo* TypeInfo_TBorderStyle();

class TCustomEdit : public TCustomControl {
    VCL_CLASS(TCustomEdit, TCustomControl)
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    void Dispatch(TMessage& Message) override;
    // Keys and characters that no handler used up edit the text.
    void DefaultHandler(TMessage& Message) override;

    // ---- text and editing
    // Text from code: OnChange runs when it differs; Modified is cleared.
    void SetText(const String& Value) override;
    // Selects the whole text when the edit gets the focus from the keyboard.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    // The height follows the font when it changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // Brings the height in line with the font now (AutoSize edits of one line).
    void AdjustHeight();
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // Typed and assigned text is converted; setting it converts the present text.
    TEditCharCase CharCase() const { return FBuffer->CharCase(); }
    void SetCharCase(TEditCharCase Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    // The most characters the user may enter; 0 for no limit.
    Integer MaxLength() const { return FBuffer->MaxLength(); }
    void SetMaxLength(Integer Value) { FBuffer->SetMaxLength(Value); }
    // True once the user changed the text; setting Text clears it.
    bool Modified() const { return FBuffer->Modified(); }
    void SetModified(bool Value) { FBuffer->SetModified(Value); }
    // Shown for every character when not 0; copying and cutting are refused then.
    Char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(Char Value);
    virtual bool ReadOnly() const { return FBuffer->ReadOnly(); }
    virtual void SetReadOnly(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

    // ---- selection; positions count characters
    Integer SelStart() const { return FBuffer->SelStart(); }
    void SetSelStart(Integer Value);
    Integer SelLength() const { return FBuffer->SelLength(); }
    void SetSelLength(Integer Value);
    String SelText() const { return FBuffer->SelText(); }
    // Replaces the selection (OnChange runs when the text changed).
    void SetSelText(const String& Value);
    void SelectAll();
    void ClearSelection();
    void Clear() { SetText({}); }

    // ---- clipboard, through the window system
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    // Undoes the last change the user made (one step, as Ctrl+Z).
    bool CanUndo() const { return FCanUndo; }
    void Undo();

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

    TEditBuffer& Buffer() const { return *FBuffer; }
    // The first visible line (a memo's; a single line shows line 0).
    Integer TopLine() const { return FTopLine; }

protected:
    // For the memo: a multi-line buffer.
    TCustomEdit(TComponent* AOwner, bool MultiLine);

    // Runs after every change of the text, from the user or from code: raises OnChange.
    virtual void Change();
    String GetText() const override { return FBuffer->Text(); }

    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void DoEnter() override;
    void DoExit() override;
    // The focus leaves; descendants may refuse by raising.
    virtual void CMExit(TMessage& Message);
    void Paint() override;
    void Resize() override;

    // ---- the text's place; the memo widens these
    // Where text goes: the client area inside the border and margins.
    virtual TRect TextRect() const;
    virtual bool WrapLines() const { return false; }
    // Lays the text out again if anything it depends on changed.
    const TEditLayout& Layout();
    void InvalidateLayout();
    // After the caret moved: scroll it into view and repaint.
    virtual void CaretMoved();
    // The top of the first visible line.
    Integer TextTop();
    // The caret position a point of the client area stands for, and back (the
    // top of the caret's line).
    Integer PosAtPoint(const TPoint& P);
    TPoint PointOf(Integer Pos);
    // Handles a key the edit knows; false for others.
    virtual bool EditKey(Word Key, TShiftState Shift);
    // Enters a typed character (Backspace is character 8).
    void EditChar(Char Key);
    // Whether Enter and Tab type themselves (in a memo) or are refused.
    virtual bool WantReturn() const { return false; }
    virtual bool WantTab() const { return false; }
    // Moves the caret one visual line up or down; single-line edits have none.
    virtual bool MoveLines(Integer Lines, bool Extend);

    void SetTopLine(Integer Value);
    Integer ScrollX() const { return FScrollX; }
    void SetScrollX(Integer Value);
    Integer VisibleLines();
    Integer AlignOffset(const TEditLine& Line, Integer Width) const;

    // Reports a result of the buffer's user edits: a refusal beeps, a change runs Change.
    void UserEdit(TEditResult Result);
    void TextChanged();

private:
    void RememberUndo();
    // The caret blinks while the edit has the focus.
    void RestartBlink();
    void StopBlink();
    TRect CaretRect();
    void InvalidateCaret();

    std::unique_ptr<TEditBuffer> FBuffer;
    TEditLayout FLayout;
    bool FLayoutValid = false;
    Integer FLayoutWidth = -1;
    Integer FTopLine = 0;
    Integer FScrollX = 0;
    // The x the caret keeps while it moves up and down, -1 when it moved otherwise.
    Integer FDesiredX = -1;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    Char FPasswordChar = 0;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    bool FHideSelection = true;
    bool FMouseSelecting = false;
    bool FMouseFocusing = false;
    bool FCaretOn = true;
    NativeUInt FBlinkTimer = 0;
    // One step of undo: the text and selection before the user's last change.
    String FUndoText;
    Integer FUndoStart = 0;
    Integer FUndoLength = 0;
    bool FCanUndo = false;
    TNotifyEvent FOnChange;
};

class TEdit : public TCustomEdit {
    VCL_CLASS(TEdit, TCustomEdit)
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

} // namespace vcl
