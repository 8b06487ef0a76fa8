/*
 * Lays out, paints and drives one open list of menu items; a submenu is a further popup of the
 * same class, chained to the list it opened from. Opening measures the visible items into rows,
 * and the mouse, the keys and painting all work from those rows and the index of the lit one.
 * Choosing an item closes the whole chain from its root and only then reports the item through the
 * root's callback. Keys and mouse moves a list has no use for go to the root's other callbacks,
 * where a menu bar can take them.
 */
#include "vcl/menus/MenuPopup.h"

#include "vcl/Forms.h"
#include "vcl/stdctrls/ControlLook.h"
#include "vcl/stdctrls/EditBuffer.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TMenuPopup, "TMenuPopup", )

namespace {

Integer Gutter() { return ScaleToScreen(24); }
Integer ArrowWidth() { return ScaleToScreen(16); }

} // namespace

TMenuPopup::TMenuPopup(TComponent* AOwner, TMenuItem* Item) : TPopupControl(AOwner), FItem(Item) {
    if (FItem) FItem->FreeNotification(this);
}

// Deleting the submenu reaches Notification, which clears FSubmenu; the submenu's own destructor
// does the same for the lists below it.
TMenuPopup::~TMenuPopup() {
    if (FItem) FItem->RemoveFreeNotification(this);
    delete FSubmenu;
}

void TMenuPopup::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    if (AComponent == FSubmenu) FSubmenu = nullptr;
    // The rows hold pointers to sub-items of the freed item, so they are dropped before the list
    // closes.
    if (AComponent == FItem) {
        FItem = nullptr;
        FRows.clear();
        Close();
    }
}

// Climbs until there is no parent popup, or one that is not a menu list; the callbacks are read
// there.
TMenuPopup* TMenuPopup::Root() {
    TMenuPopup* p = this;
    while (auto* parent = dynamic_cast<TMenuPopup*>(p->ParentPopup()))
        p = parent;
    return p;
}

// ---------------------------------------------------------------- layout

void TMenuPopup::Measure() {
    // Rows start at 1 to leave room for the frame. With a text height of 15 and no scaling, a
    // normal row takes 23 and a separator 7, so a normal row, a separator and a normal row start
    // at 1, 24 and 31, and the list is 55 high.
    FRows.clear();
    TCanvas& c = *Canvas();
    const Integer lineHeight = c.TextHeight("Wg");
    Integer y = 1, captions = 0, shortcuts = 0;
    bool arrows = false;
    for (Integer i = 0; FItem && i < FItem->Count(); ++i) {
        TMenuItem* item = FItem->Items(i);
        if (!item->Visible()) continue;
        const Integer h = item->IsLine() ? ScaleToScreen(7) : lineHeight + ScaleToScreen(8);
        FRows.push_back({item, y, h});
        y += h;
        if (item->IsLine()) continue;
        TRect r;
        c.DrawText(item->Caption(), r, DT_CALCRECT | DT_SINGLELINE);
        captions = std::max(captions, r.Width());
        shortcuts = std::max(shortcuts, c.TextWidth(ShortCutToText(item->ShortCut())));
        arrows = arrows || item->Count() > 0;
    }
    FWidth = std::max(ScaleToScreen(120), Gutter() + captions +
                                              (shortcuts ? ScaleToScreen(24) + shortcuts : 0) +
                                              (arrows ? ArrowWidth() : 0) + ScaleToScreen(12));
    SetBounds(Left(), Top(), FWidth, std::max(y + 1, lineHeight + 2));
}

Integer TMenuPopup::RowAt(Integer Y) const {
    for (std::size_t i = 0; i < FRows.size(); ++i)
        if (Y >= FRows[i].Top && Y < FRows[i].Top + FRows[i].Height) return static_cast<Integer>(i);
    return -1;
}

TRect TMenuPopup::ItemRect(const TMenuItem* Item) const {
    for (const TRow& row : FRows)
        if (row.Item == Item) return Rect(1, row.Top, Width() - 1, row.Top + row.Height);
    return {};
}

TMenuItem* TMenuPopup::HotItem() const {
    return FHot >= 0 ? FRows[static_cast<std::size_t>(FHot)].Item : nullptr;
}

void TMenuPopup::OpenAt(TControl* Anchor, const TPoint& ScreenPos, TPopupAlignment Alignment) {
    // The alignment below needs the final width, so the rows are measured first. For a ScreenPos.X
    // of 300 and a width of 120, left, centre and right alignment give a left edge of 300, 240 and
    // 180.
    Measure();
    FHot = -1;
    FArmed = false;
    FOpenedAt = ScreenPos;
    const Integer w = Width();
    const Integer x = Alignment == TPopupAlignment::paRight    ? ScreenPos.X - w
                      : Alignment == TPopupAlignment::paCenter ? ScreenPos.X - w / 2
                                                               : ScreenPos.X;
    Open(Anchor, Bounds(x, ScreenPos.Y, w, Height()));
}

// ---------------------------------------------------------------- the mouse

void TMenuPopup::SetHot(Integer Row) {
    if (Row == FHot) return;
    FHot = Row;
    Invalidate();
}

void TMenuPopup::OpenSubmenu(Integer Row) {
    TMenuItem* item = Row >= 0 ? FRows[static_cast<std::size_t>(Row)].Item : nullptr;
    const bool wanted = item && item->Enabled() && item->Count() > 0;
    // Moves within the same row come here again; the open submenu is kept instead of being built
    // anew each time.
    if (FSubmenu && FSubmenu->IsOpen() && wanted && FSubmenu->Item() == item) return;
    if (FSubmenu) {
        FSubmenu->Close();
        // Notification clears FSubmenu during the delete, because the submenu was registered with
        // FreeNotification when it was made; the return below relies on that.
        delete FSubmenu;
    }
    if (!wanted) return;
    FSubmenu = new TMenuPopup(Owner(), item);
    FSubmenu->FreeNotification(this);
    FSubmenu->SetParentPopup(this);
    const TRow& row = FRows[static_cast<std::size_t>(Row)];
    // One pixel up makes up for the frame: for a row at 24 the submenu is placed at 23, and its
    // first row, at 1, is level with it.
    FSubmenu->OpenAt(this, ClientToScreen(Point(Width() - ScaleToScreen(3), row.Top - 1)));
}

void TMenuPopup::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    FArmed = true;
    inherited::MouseDown(Button, Shift, X, Y);
}

void TMenuPopup::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    // A menu opened at the mouse may get a move without the mouse having moved. Only a different
    // position arms the release, so the click that opened the menu does not choose an item by
    // itself.
    if (ClientToScreen(Point(X, Y)) != FOpenedAt) FArmed = true;
    const Integer row = Inside(Point(X, Y)) ? RowAt(Y) : -1;
    // Beside the menu the item that holds an open submenu stays lit.
    if (row >= 0 || !FSubmenu || !FSubmenu->IsOpen()) {
        SetHot(row);
        OpenSubmenu(row);
    }
    inherited::MouseMove(Shift, X, Y);
    if (row < 0 && !Inside(Point(X, Y)))
        if (const auto track = Root()->OnTrackOutside) track(ClientToScreen(Point(X, Y)));
}

void TMenuPopup::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseUp(Button, Shift, X, Y);
    const Integer row = RowAt(Y);
    if (!FArmed || row < 0 || FRows[static_cast<std::size_t>(row)].Item->Count() > 0) return;
    Activate(row);
}

void TMenuPopup::Activate(Integer Row) {
    TMenuItem* item = Row >= 0 ? FRows[static_cast<std::size_t>(Row)].Item : nullptr;
    if (!item || item->IsLine() || !item->Enabled()) return;
    if (item->Count() > 0) {
        SetHot(Row);
        OpenSubmenu(Row);
        if (FSubmenu) FSubmenu->SelectFirstItem();
        return;
    }
    TMenuPopup* root = Root();
    // The callback is copied out before the menu closes, so the call no longer depends on the
    // root. The menu is already closed when the item is reported.
    const auto choose = root->OnChoose;
    root->Close();
    if (choose) choose(item);
}

// ---------------------------------------------------------------- keys

void TMenuPopup::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    }
    inherited::Dispatch(Message);
}

// Skips separators but stops on disabled items. With four rows, a step of 1 from row 3 gives (3 +
// 1) % 4 = 0; with nothing lit, a step of -1 starts from 4 and gives 3. An empty list, or one of
// separators only, gives -1.
Integer TMenuPopup::NextRow(Integer Row, Integer Step) const {
    const auto n = static_cast<Integer>(FRows.size());
    const Integer start = Row >= 0 ? Row : (Step > 0 ? -1 : n);
    for (Integer i = 1; i <= n; ++i) {
        const Integer r = ((start + Step * i) % n + n) % n;
        if (!FRows[static_cast<std::size_t>(r)].Item->IsLine()) return r;
    }
    return -1;
}

bool TMenuPopup::BarKey(Word Key) {
    const auto bar = Root()->OnBarKey;
    return bar && bar(Key);
}

void TMenuPopup::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    switch (Key) {
    case VK_DOWN:
        SetHot(NextRow(FHot, 1));
        break;
    case VK_UP:
        SetHot(NextRow(FHot, -1));
        break;
    case VK_RIGHT:
        if (FHot >= 0 && FRows[static_cast<std::size_t>(FHot)].Item->Count() > 0)
            Activate(FHot);
        else
            BarKey(Key);
        break;
    case VK_LEFT:
        if (ParentPopup())
            Close();
        else
            BarKey(Key);
        break;
    case VK_ESCAPE:
        // The root closes itself only when no bar takes the key; a submenu closes alone and leaves
        // its parent list open.
        if (ParentPopup() || !BarKey(Key)) Close();
        break;
    case VK_MENU:
    case VK_F10:
        // The key stays non-zero when no bar wants it, so that the caller can still handle it.
        if (!BarKey(Key)) return;
        break;
    case VK_RETURN:
    case VK_SPACE:
        Activate(FHot);
        break;
    default:
        return;
    }
    Key = 0;
}

void TMenuPopup::KeyPress(Char& Key) {
    inherited::KeyPress(Key);
    const Char wanted = LowerChar(Key);
    // The test against the space also keeps out 0, which would match captions without an
    // accelerator. The first match ends the search even when its item is disabled.
    for (std::size_t i = 0; wanted > ' ' && i < FRows.size(); ++i)
        if (GetHotkey(FRows[i].Item->Caption()) == wanted) {
            Activate(static_cast<Integer>(i));
            break;
        }
    Key = 0;
}

// ---------------------------------------------------------------- painting

void TMenuPopup::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TSchemeLook& field = look.Field(TLookState::Normal);
    const TRect client = ClientRect();
    c.Brush()->SetColor(field.Face);
    c.FillRect(client);
    TControlLook::DrawFrame(c, client, look.Line());
    const TMenu* menu = FItem ? FItem->GetParentMenu() : nullptr;
    const TCustomImageList* images = menu ? menu->Images() : nullptr;
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        const TRow& row = FRows[i];
        const TRect r = Rect(1, row.Top, client.Right - 1, row.Top + row.Height);
        TMenuItem* item = row.Item;
        if (item->IsLine()) {
            const Integer y = row.Top + row.Height / 2;
            c.Brush()->SetColor(look.Line());
            c.FillRect(
                Rect(Gutter() - ScaleToScreen(4), y, client.Right - ScaleToScreen(4), y + 1));
            continue;
        }
        const bool hot = static_cast<Integer>(i) == FHot;
        if (hot) {
            c.Brush()->SetColor(look.Highlight());
            c.FillRect(r);
        }
        const TColor text = !item->Enabled() ? look.DisabledText()
                            : hot            ? look.HighlightText()
                                             : field.Glyph;
        if (item->Checked()) {
            // A dot for a radio item, a tick for the others, in the gutter.
            const Integer cx = Gutter() / 2, cy = row.Top + row.Height / 2;
            c.Brush()->SetColor(text);
            c.Pen()->SetColor(text);
            if (item->RadioItem()) {
                c.Ellipse(cx - 3, cy - 3, cx + 4, cy + 4);
            } else {
                for (Integer d = 0; d < 2; ++d) {
                    c.MoveTo(cx - 4, cy - 1 + d);
                    c.LineTo(cx - 1, cy + 2 + d);
                    c.LineTo(cx + 5, cy - 4 + d);
                }
            }
        }
        if (images && item->ImageIndex() >= 0 && !item->Checked())
            images->Draw(&c, (Gutter() - images->Width()) / 2,
                         row.Top + (row.Height - images->Height()) / 2, item->ImageIndex(),
                         item->Enabled());
        c.Font()->SetStyle(item->Default() ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
        c.Font()->SetColor(text);
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        // Caption and shortcut share this rectangle, one drawn from the left and the other from
        // the right. The arrow's width is kept free in every row, so the shortcuts line up.
        TRect caption = Rect(Gutter(), r.Top, r.Right - ArrowWidth(), r.Bottom);
        c.DrawText(item->Caption(), caption, DT_SINGLELINE | DT_VCENTER);
        const String shortcut = ShortCutToText(item->ShortCut());
        if (!shortcut.empty()) c.DrawText(shortcut, caption, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        if (item->Count() > 0)
            TControlLook::DrawArrow(c, Rect(r.Right - ArrowWidth(), r.Top, r.Right, r.Bottom),
                                    TArrowDirection::Right, text);
    }
}

} // namespace vcl
