/*
 * Turns a list of command records into actions, and builds the menu items and tool buttons that
 * show them. The constructor does all the building in list order, so that order decides the layout
 * of menus and tool bar. Later calls find the parts again by the names given there, and opening or
 * running a command goes through the same actions a click would use. The form owns the components,
 * so the bar keeps plain pointers and frees nothing. Pictures are painted by name into an image
 * list that the menu, the tool bar and the actions share.
 */
#include "CommandBar.h"

#include <vcl/Forms.h>
#include <vcl/Graphics.h>
#include <vcl/menus/MenuBar.h>

namespace designer {

String WithoutAmpersands(const String& S) {
    String r;
    for (std::size_t i = 0; i < S.size(); ++i) {
        // Skips the marker and keeps what follows, so of "&&" the second one is copied. An
        // ampersand at the very end has nothing after it and stays: "A&" gives "A&".
        if (S[i] == '&' && i + 1 < S.size()) ++i;
        r += S[i];
    }
    return r;
}

namespace {

// Pixels left in this colour become see-through in the image list, so no picture may draw with it.
constexpr TColor Transparent = clFuchsia;

// The tool bar's pictures, 16 x 16, drawn rather than shipped: they are few
// and simple, and so follow no file format.
void Page(TCanvas& C, Integer L, Integer T, Integer R, Integer B) {
    C.Brush()->SetColor(clWhite);
    C.Pen()->SetColor(clBlack);
    // The sheet lacks its top right corner, and the next line draws the fold there. With L 3, T 1,
    // R 13 the cut runs from (10, 1) to (13, 4).
    C.Polygon({{L, T}, {R - 3, T}, {R, T + 3}, {R, B}, {L, B}});
    C.Polyline({{R - 3, T}, {R - 3, T + 3}, {R, T + 3}});
}

void Disk(TCanvas& C) {
    C.Brush()->SetColor(TColor(0x993300));
    C.Pen()->SetColor(clBlack);
    C.Rectangle(1, 1, 15, 15);
    C.Brush()->SetColor(clWhite);
    C.FillRect({4, 2, 12, 8});
    C.Brush()->SetColor(clSilver);
    C.FillRect({5, 10, 11, 14});
}

void Arrow(TCanvas& C, bool Back) {
    // Redo is Undo mirrored within the 16 pixels: the tip at x 1 moves to 14, the base of the head
    // from 5 to 10.
    auto x = [Back](Integer X) { return Back ? X : 15 - X; };
    C.Pen()->SetColor(TColor(0x993300));
    C.Pen()->SetWidth(2);
    C.Polyline({{x(3), 7}, {x(10), 7}, {x(13), 9}, {x(13), 11}, {x(10), 13}, {x(7), 13}});
    // Back to a thin pen, or the outline would thicken the small arrow head.
    C.Pen()->SetWidth(1);
    C.Brush()->SetColor(TColor(0x993300));
    C.Polygon({{x(1), 7}, {x(5), 3}, {x(5), 11}});
}

// A name without a branch draws nothing, so its picture stays fully transparent. A new command
// with Tool set needs a branch here.
void DrawPicture(const String& Name, TCanvas& C) {
    if (Name == "New") {
        Page(C, 3, 1, 13, 14);
    } else if (Name == "Open") {
        C.Pen()->SetColor(clBlack);
        C.Brush()->SetColor(TColor(0x00C0E0));
        C.Polygon({{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 13}, {1, 13}});
        C.Brush()->SetColor(TColor(0x40E8FF));
        C.Polygon({{3, 7}, {15, 7}, {13, 13}, {1, 13}});
    } else if (Name == "Save") {
        Disk(C);
    } else if (Name == "SaveAs") {
        Disk(C);
        C.Pen()->SetColor(clRed);
        C.Pen()->SetWidth(2);
        C.MoveTo(8, 14);
        C.LineTo(14, 8);
        C.Pen()->SetWidth(1);
    } else if (Name == "Undo" || Name == "Redo") {
        Arrow(C, Name == "Undo");
    } else if (Name == "Cut") {
        C.Pen()->SetColor(clBlack);
        C.Polyline({{4, 1}, {10, 11}});
        C.Polyline({{11, 1}, {5, 11}});
        // The handles are rings: with a filled brush the ellipses would cover the ends of the
        // blades.
        C.Brush()->SetStyle(TBrushStyle::bsClear);
        C.Pen()->SetColor(clNavy);
        C.Ellipse(1, 10, 7, 16);
        C.Ellipse(9, 10, 15, 16);
        C.Brush()->SetStyle(TBrushStyle::bsSolid);
    } else if (Name == "Copy") {
        Page(C, 1, 1, 10, 11);
        Page(C, 6, 5, 15, 15);
    } else if (Name == "Paste") {
        C.Pen()->SetColor(clBlack);
        C.Brush()->SetColor(TColor(0x336699));
        C.Rectangle(1, 2, 12, 15);
        C.Brush()->SetColor(clGray);
        C.Rectangle(4, 1, 9, 4);
        Page(C, 6, 6, 15, 15);
    } else if (Name == "Delete") {
        C.Pen()->SetColor(clRed);
        C.Pen()->SetWidth(3);
        C.MoveTo(3, 3);
        C.LineTo(13, 13);
        C.MoveTo(13, 3);
        C.LineTo(3, 13);
        C.Pen()->SetWidth(1);
    } else if (Name == "Align") {
        // Dots at 1, 5, 9 and 13 both ways make a design grid; the rectangle is drawn afterwards
        // and covers those beneath it.
        for (Integer y = 1; y < 16; y += 4)
            for (Integer x = 1; x < 16; x += 4)
                C.SetPixels(x, y, clBlack);
        C.Pen()->SetColor(clNavy);
        C.Brush()->SetColor(TColor(0xE0A060));
        C.Rectangle(5, 5, 14, 10);
    } else if (Name == "Run") {
        C.Pen()->SetColor(TColor(0x006000));
        C.Brush()->SetColor(TColor(0x00B000));
        C.Polygon({{4, 2}, {13, 8}, {4, 14}});
    }
}

void AddPicture(TImageList* Images, const String& Name) {
    TBitmap b;
    b.SetSize(Images->Width(), Images->Height());
    TCanvas& c = *b.Canvas();
    // The whole bitmap starts in the mask colour, so whatever DrawPicture leaves untouched ends up
    // see-through.
    c.Brush()->SetColor(Transparent);
    c.FillRect({0, 0, b.Width(), b.Height()});
    DrawPicture(Name, c);
    Images->AddMasked(&b, Transparent);
}

} // namespace

// Commands is taken by value because the loop moves the callbacks out of it. The image list, menu
// and tool bar must exist before the loop, which adds to all three.
TCommandBar::TCommandBar(TCustomForm* Form, std::vector<TCommand> Commands) : FForm(Form) {
    FActions = new TActionList(Form);
    FActions->SetName("Actions");
    FImages = new TImageList(Form);
    FImages->SetName("ToolImages");
    FImages->SetSize(16, 16);
    FActions->SetImages(FImages);
    FMainMenu = new TMainMenu(Form);
    FMainMenu->SetName("MainMenu");
    FMainMenu->SetImages(FImages);
    FToolBar = new TToolBar(Form);
    FToolBar->SetName("ToolBar");
    FToolBar->SetImages(FImages);
    FToolBar->SetShowHint(true);
    FToolBar->SetEdgeBorders({TEdgeBorder::ebTop, TEdgeBorder::ebBottom});
    FToolBar->SetBounds(0, 0, Form->ClientWidth(), 28);
    FToolBar->SetAlign(TAlign::alTop);
    FToolBar->SetParent(Form);
    String lastToolMenu;
    for (TCommand& c : Commands) {
        // "-Edit" gives a line and the menu "Edit"; the dash must go before the menu is looked up
        // or named.
        const bool line = c.Menu.starts_with("-");
        const String menu = line ? c.Menu.substr(1) : c.Menu;
        TMenuItem* top = Menu(menu);
        // A menu is made when the first command names it, so the menus stand in the order of their
        // first commands.
        if (!top) {
            top = new TMenuItem(Form);
            top->SetName(menu + "Menu");
            top->SetCaption("&" + menu);
            FMainMenu->Items()->Add(top);
        }
        if (line) {
            auto* sep = new TMenuItem(Form);
            sep->SetCaption("-");
            top->Add(sep);
        }
        auto* item = new TMenuItem(Form);
        item->SetName(c.Name + "Item");
        top->Add(item);
        // Such a command ends here: its shortcut, its Enabled test and its Tool flag have no
        // effect.
        if (!c.Execute) {
            item->SetCaption(c.Caption);
            continue;
        }
        auto* action = new TAction(Form);
        action->SetName(c.Name + "Action");
        action->SetActionList(FActions);
        action->SetCaption(c.Caption);
        action->SetShortCut(c.ShortCut);
        // "&Save" with Ctrl+S gives the hint "Save (Ctrl+S)"; without a shortcut the bracket is
        // left out.
        action->SetHint(WithoutAmpersands(c.Caption) +
                        (c.ShortCut ? " (" + ShortCutToText(c.ShortCut) + ")" : String()));
        action->SetOnExecute([Execute = std::move(c.Execute)](TObject*) { Execute(); });
        // Without a test no OnUpdate is set, and the action keeps its enabled state.
        if (c.Enabled)
            action->SetOnUpdate([action, Enabled = std::move(c.Enabled)](TObject*) {
                action->SetEnabled(Enabled());
            });
        if (c.Tool) {
            // A group of its own for each menu's commands.
            if (!lastToolMenu.empty() && lastToolMenu != menu) {
                // The comparison is with the menu of the last command on the tool bar, so commands
                // without a button in between do not matter. Before the first button the name is
                // still empty and no separator is made.
                auto* sep = new TToolButton(Form);
                sep->SetStyle(TToolButtonStyle::tbsSeparator);
                sep->SetBounds(9999, 0, 8, 22);
                sep->SetParent(FToolBar);
            }
            lastToolMenu = menu;
            // Read before the picture is added: with three pictures in the list the new one gets
            // index 3. The two lines must keep this order.
            action->SetImageIndex(FImages->Count());
            AddPicture(FImages, c.Name);
            auto* b = new TToolButton(Form);
            b->SetName(c.Name + "Button");
            // After the buttons made before it.
            b->SetBounds(9999, 0, 23, 22);
            b->SetParent(FToolBar);
            b->SetAction(action);
        }
        // The action supplies the caption, shortcut, picture and enabled state, which is why none
        // of them is set on the item itself.
        item->SetAction(action);
    }
    Form->SetMenu(FMainMenu);
}

TAction* TCommandBar::Action(const String& Name) const {
    // The cast gives null both when nothing has that name and when the component found is of
    // another kind.
    return dynamic_cast<TAction*>(FForm->FindComponent(Name + "Action"));
}

// Searches the top level of the main menu without regard to case. The constructor relies on it to
// find menus it has already made.
TMenuItem* TCommandBar::Menu(const String& Name) const {
    TMenuItem* items = FMainMenu->Items();
    for (Integer i = 0; i < items->Count(); ++i)
        if (SameText(items->Items(i)->Name(), Name + "Menu")) return items->Items(i);
    return nullptr;
}

TMenuItem* TCommandBar::Item(const String& Name) const {
    return dynamic_cast<TMenuItem*>(FForm->FindComponent(Name + "Item"));
}

void TCommandBar::OpenMenu(const String& Name) {
    // Brings the enabled states up to date first, so the list does not open with those of the last
    // idle time.
    Update();
    if (TMenuItem* item = Menu(Name)) FMainMenu->MenuBar()->Select(item, true);
}

TMenuPopup* TCommandBar::OpenList() const {
    TMenuBar* bar = FMainMenu->MenuBar();
    return bar ? bar->DropDown() : nullptr;
}

bool TCommandBar::Run(const String& Name) {
    TAction* a = Action(Name);
    // An unknown name and an action that did not execute both give false; the caller cannot tell
    // them apart.
    return a && a->Execute();
}

void TCommandBar::Update() { FActions->UpdateActions(); }

} // namespace designer
