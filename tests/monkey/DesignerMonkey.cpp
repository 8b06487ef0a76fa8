/*
 * Drives a form designer window on the headless backend with random user input and checks that the
 * forms it saves survive being read back. Start loads the design packages, installs the hooks and
 * makes the window; after it come the Step calls, and Finish runs the last checks and destroys the
 * window. A step picks one action by weight, sends its mouse, key or command input, pumps messages
 * and logs a line of text. The random choices come from one seeded generator, so a seed repeats a
 * run as long as the window responds the same way. Errors reported to the application are counted,
 * while failed checks become faults.
 */
#include "DesignerMonkey.h"

#include "DesignerWindow.h"

#include <designide/DesignPackages.h>
#include <vcl/backend/Headless.h>
#include <vcl/menus/MenuPopup.h>

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

namespace monkey {

using namespace vcl;
using namespace designer;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as they are, so the comparisons in the checks are byte for byte. A
// file that can't be opened gives an empty text, not an exception.
std::string ReadFile(const fs::path& P) {
    std::ifstream in(P, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& P, const std::string& Text) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(P, std::ios::binary) << Text;
}

std::string At(TPoint P) { return std::to_string(P.X) + "," + std::to_string(P.Y); }

// Halves round towards zero: Left 10 and Right 25 give 17. An empty rectangle still gives a point,
// which is why Inspect and TreeClick test for one first.
TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// What a user types into an inspector row: values of every kind, some refused.
constexpr const char* Typed[] = {
    "0",     "1",         "8",         "12",   "-3",       "75",       "250",
    "640",   "Hello",     "a b",       "",     "'",        "x'y",      "\xc3\xa4\xe2\x82\xac",
    "clRed", "clBtnFace", "$00FF8000", "True", "False",    "[fsBold]", "[]",
    "nil",   "Button1",   "Form1",     "Name", "alClient", "alTop",    "taCenter",
    "1.5",   "#13",       "Handler"};

} // namespace

class TDesignerMonkey::TImpl {
public:
    TImpl(std::uint64_t Seed, bool Trace, fs::path Folder)
        : FRandom(Seed), FTrace(Trace), FFolder(std::move(Folder)) {}

    // Must run once before the first Step, since the window doesn't exist until the end of it.
    // Packages are loaded before the palette is read, so that the classes they register can be in
    // FClasses.
    void Start() {
        for (const String& p : FindDesignPackages())
            LoadDesignPackage(p);
        for (const TPalettePage& page : TFormDesigner::Palette())
            for (TClass c : page.Classes)
                FClasses.push_back(c->Name);
        // Errors are grouped by class and message: the same error ten times is one entry with the
        // count 10. They are not faults, as a user's bad input may well be refused.
        Application->SetOnException([this](TObject*, const Exception& E) {
            ++FReported[std::string(E.ClassName()) + ": " + E.Message()];
        });
        // A dialog waiting for input gets Enter or Escape; one that stays gets cancelled.
        H.OnWait = [this] {
            TCustomForm* modal = Application->ModalForm();
            if (!modal) return;
            if (modal != FWaitingOn) FWaits = 0;
            FWaitingOn = modal;
            // The first three waits on the same form send a key; the fourth makes FWaits 4 and
            // cancels it, so a dialog that refuses its input can't hold up the run. A different
            // modal form starts the count again.
            if (++FWaits > 3)
                modal->SetModalResult(mrCancel);
            else
                H.Key(modal->Handle(), OneIn(2) ? VK_RETURN : VK_ESCAPE);
        };
        W = std::make_unique<TDesignerWindow>(nullptr);
        W->Show();
        Pump();
    }

    // Index serves the log and the fault messages only. It should not be negative, because -1
    // marks the checks in Finish.
    void Step(long Index) {
        FIndex = Index;
        std::string what;
        try {
            what = Act();
        } catch (const Exception&) {
            // What a command raises reaches the user as the loop would report it.
            what = "an input that raised";
            Application->HandleException(W.get());
        }
        // The line is added after the action has run, so a fault raised during the action prints a
        // list that ends with the input before it. The 21st line pushes out the oldest.
        FLast.push_back(std::to_string(Index) + ": " + what);
        if (FLast.size() > 20) FLast.pop_front();
        if (FTrace) std::cout << FLast.back() << std::endl;
        // Actions queue answers for dialogs that may never open. What is left over is dropped
        // here, or a dialog of a later input would take it.
        H.MessageBoxAnswers.clear();
        H.FileDialogAnswers.clear();
        if (!W->Showing()) W->Show(); // Exit hides it; a user starts it again
        Pump();
    }

    // Saving comes first because it sets the file name that the reopening then uses. The hooks
    // capture this object and are taken off before the window goes; the last messages are
    // processed directly, since Pump needs the window. The result covers the whole run, not just
    // these checks, and no Step may follow.
    bool Finish() {
        FIndex = -1;
        SaveAndCheck(FFolder / "final.vfm");
        ReopenAndCheck();
        H.OnWait = nullptr;
        Application->SetOnException(nullptr);
        W.reset();
        Application->ProcessMessages();
        return FFaults.empty();
    }

    std::vector<std::string> FFaults;
    // Counts the Save As commands that returned without raising, before their result is checked.
    long FSaves = 0;
    std::map<std::string, long> FReported;
    std::deque<std::string> FLast;

private:
    THeadlessWindowSystem& H = Headless();
    std::mt19937_64 FRandom;
    bool FTrace;
    fs::path FFolder;
    // Null before Start and after Finish.
    std::unique_ptr<TDesignerWindow> W;
    std::vector<String> FClasses;
    long FIndex = 0; // the input being sent; -1 for the checks at the end
    // Compared with the current modal form and never dereferenced, so it may outlive the form it
    // points to.
    TCustomForm* FWaitingOn = nullptr;
    int FWaits = 0;

    // A number from 0 to N - 1, or 0 for an empty range without drawing from the generator. The
    // plain remainder is used because the standard fixes the output of mt19937_64 but not that of
    // its distributions, so a seed gives the same numbers with any standard library.
    int Below(std::size_t N) {
        return N ? static_cast<int>(FRandom() % static_cast<std::uint64_t>(N)) : 0;
    }
    bool OneIn(int N) { return Below(static_cast<std::size_t>(N)) == 0; }
    // V must not be empty: Below would give 0 and there is no element 0. The result refers into V,
    // so V has to outlive it.
    template <class T> const T& AnyOf(const std::vector<T>& V) {
        return V[static_cast<std::size_t>(Below(V.size()))];
    }

    // Sync brings the window up to date after the input's messages; the second pass handles any
    // messages that Sync itself causes.
    void Pump() {
        Application->ProcessMessages();
        W->Sync();
        Application->ProcessMessages();
    }
    // The run goes on: one run finds every fault it can.
    void Fail(const std::string& What) {
        FFaults.push_back(
            (FIndex < 0 ? std::string("at the end") : "input " + std::to_string(FIndex)) + ": " +
            What);
        // Without tracing, only the first five faults are printed as they happen. Later ones are
        // still kept in FFaults.
        if (FTrace || FFaults.size() <= 5) {
            std::cerr << "velta-monkey: " << FFaults.back() << "\nlast inputs:\n";
            for (const std::string& s : FLast)
                std::cerr << "  " << s << '\n';
        }
    }

    // ---- the mouse and the keys, in the window's client coordinates
    TPoint In(TControl* C, TPoint P) const {
        // Goes through screen coordinates from the control to its form, because the headless input
        // is addressed to the form's window handle. It works the same for controls on other forms,
        // such as popup lists.
        return ValidParentForm(C)->ScreenToClient(C->ClientToScreen(P));
    }
    HWND Window(TControl* C) const { return ValidParentForm(C)->Handle(); }
    void Click(TControl* C, TPoint P, TShiftState Mods = {}) {
        H.Click(Window(C), In(C, P), Mods);
        Pump();
    }
    // A full click comes first, then a press marked as the second one. Click pumps in between, so
    // C must survive its own first click.
    void DoubleClick(TControl* C, TPoint P) {
        Click(C, P);
        H.MouseDown(Window(C), TRawButton::Left, In(C, P), {}, 2);
        H.MouseUp(Window(C), TRawButton::Left, In(C, P));
        Pump();
    }
    void Drag(TControl* C, TPoint From, TPoint To, TShiftState Mods = {}) {
        H.MouseDown(Window(C), TRawButton::Left, In(C, From), Mods);
        const int steps = 1 + Below(4);
        // One to four evenly spaced moves, the last exactly on To. From X 10 to 50 in four steps
        // gives 20, 30, 40 and 50; multiplying before dividing keeps rounding errors from adding
        // up. Messages are pumped only after the release.
        for (int i = 1; i <= steps; ++i)
            H.MouseMove(
                Window(C),
                In(C, {From.X + (To.X - From.X) * i / steps, From.Y + (To.Y - From.Y) * i / steps}),
                Mods);
        H.MouseUp(Window(C), TRawButton::Left, In(C, To), Mods);
        Pump();
    }
    // Sent to the main window, not to a chosen control, so what the key does depends on the focus.
    void Key(Word K, TShiftState Mods = {}) {
        H.Key(W->Handle(), K, Mods);
        Pump();
    }
    TShiftState Mods() {
        TShiftState s;
        if (OneIn(5)) s << TShiftStateFlag::ssShift;
        if (OneIn(8)) s << TShiftStateFlag::ssCtrl;
        return s;
    }

    // ---- places on the surface
    TDesignSurface* Surface() const { return W->Surface(); }
    // Gathered anew on each call, as inputs create and delete components. The pointers shouldn't
    // be kept across a Pump. The root itself is not in the list.
    std::vector<TComponent*> Components() const {
        TComponent* root = W->Designer()->Root();
        std::vector<TComponent*> all;
        for (Integer i = 0; i < root->ComponentCount(); ++i)
            all.push_back(root->Components(i));
        return all;
    }
    // Leaves out components that aren't controls and controls that aren't showing, since the mouse
    // can't reach either.
    std::vector<TControl*> Controls() const {
        std::vector<TControl*> all;
        for (TComponent* c : Components())
            if (auto* control = dynamic_cast<TControl*>(c); control && control->Showing())
                all.push_back(control);
        return all;
    }
    // A control's point in the surface's coordinates.
    TPoint OnSurface(TControl* C, TPoint P) const {
        return Surface()->ScreenToClient(C->ClientToScreen(P));
    }
    TPoint AnyPoint() {
        // The lower bound of 1 matters for the cast: a negative size would turn into a huge
        // unsigned one. X is drawn before Y, as a braced list is evaluated from left to right.
        return {Below(static_cast<std::size_t>(std::max<Integer>(Surface()->Width(), 1))),
                Below(static_cast<std::size_t>(std::max<Integer>(Surface()->Height(), 1)))};
    }
    // Mostly a point on a designed control, sometimes anywhere on the form.
    TPoint Aim() {
        const std::vector<TControl*> controls = Controls();
        if (controls.empty() || OneIn(4)) return AnyPoint();
        TControl* c = AnyOf(controls);
        return OnSurface(c, {Below(static_cast<std::size_t>(std::max<Integer>(c->Width(), 1))),
                             Below(static_cast<std::size_t>(std::max<Integer>(c->Height(), 1)))});
    }
    // The first selected control that can be dragged. The root is skipped, and null means that
    // nothing suitable is selected.
    TControl* SelectedControl() const {
        for (TPersistent* p : W->Designer()->Selection())
            if (auto* c = dynamic_cast<TControl*>(p);
                c && c != W->Designer()->Root() && c->Showing())
                return c;
        return nullptr;
    }

    // ---- the actions
    std::string Act() {
        const std::size_t many = Components().size();
        // The number of case labels is an action's weight: Inspect has four of the 24, so it gets
        // one input in six. The text returned is what Step logs.
        switch (Below(24)) {
        case 0:
        case 1:
            // Fewer drops on a crowded form: the deletes and undos thin it out.
            return many < 40 || OneIn(4) ? Drop() : DeleteOrUndo();
        case 2:
        case 3: {
            const TPoint p = Aim();
            Click(Surface(), p, Mods());
            return "click " + At(p);
        }
        case 4: {
            const TPoint from = AnyPoint(), to = AnyPoint();
            Drag(Surface(), from, to,
                 OneIn(4) ? TShiftState{TShiftStateFlag::ssShift} : TShiftState{});
            return "band or drag " + At(from) + " to " + At(to);
        }
        case 5:
        case 6:
            return MoveOrSize();
        case 7:
        case 8:
            return Keys();
        case 9:
            return TreeClick();
        case 10:
        case 11:
        case 12:
        case 13:
            return Inspect();
        case 14:
        case 15:
            return Verb();
        case 16:
        case 17:
            return DeleteOrUndo();
        case 18:
            return Clipboard();
        case 19:
            return Command();
        case 20:
            // Saving with its checks is kept rare: 1 in 24 times 1 in 3 is about one input in 72.
            // Reopening, below, comes to one in 144.
            return OneIn(3) ? Save() : "save skipped";
        case 21:
            return OneIn(6) ? Reopen() : Wander();
        case 22:
            return Wander();
        default: {
            const UInt64 ms = static_cast<UInt64>(Below(70000));
            Application->AdvanceTime(ms);
            return "wait " + std::to_string(ms) + " ms";
        }
        }
    }

    // The palette's tab and button of a class, then the surface.
    std::string Drop() {
        const String cls = AnyOf(FClasses);
        // The button is looked up by class name, and its parent is taken to be the tab sheet it
        // sits on. That sheet's tab is clicked first, because a button on a hidden page can't be
        // clicked.
        TSpeedButton* b = W->Palette()->Button(cls);
        if (!b) return "drop " + cls + ": no button";
        auto* sheet = static_cast<TTabSheet*>(b->Parent());
        Click(W->Palette(), Centre(W->Palette()->TabRect(sheet->TabIndex())));
        Click(b, {5, 5});
        const TPoint p = Aim();
        Click(Surface(), p);
        return "drop " + cls + " at " + At(p);
    }

    // A drag of the selected control from inside it, or from one of its handles.
    std::string MoveOrSize() {
        TControl* c = SelectedControl();
        if (!c) {
            const TPoint p = Aim();
            Click(Surface(), p);
            return "select at " + At(p);
        }
        const Integer w = c->Width(), h = c->Height();
        TPoint from;
        std::string what;
        if (OneIn(2)) {
            from = OnSurface(c, {Below(static_cast<std::size_t>(std::max<Integer>(w, 1))),
                                 Below(static_cast<std::size_t>(std::max<Integer>(h, 1)))});
            what = "move ";
        } else {
            // The corners, the middles of the edges and the centre: a width of 75 gives X 0, 37 or
            // 74. The last pixel is w - 1, as w is already outside the control.
            const Integer xs[] = {0, w / 2, w - 1}, ys[] = {0, h / 2, h - 1};
            from = OnSurface(c, {xs[Below(3)], ys[Below(3)]});
            what = "size ";
        }
        // Below(81) is 0 to 80, so the drag goes up to 40 pixels either way on each axis, and may
        // not move at all.
        const TPoint to{from.X + Below(81) - 40, from.Y + Below(81) - 40};
        what += c->Name() + " " + At(from) + " to " + At(to);
        Drag(Surface(), from, to);
        return what;
    }

    // Keys on the surface (moves and sizes with Ctrl and Shift), or wherever the focus is.
    std::string Keys() {
        static constexpr Word keys[] = {VK_LEFT, VK_RIGHT,  VK_UP,     VK_DOWN,  VK_ESCAPE,
                                        VK_TAB,  VK_RETURN, VK_DELETE, VK_SPACE, 'A'};
        if (OneIn(2) && Surface()->CanFocus()) Surface()->SetFocus();
        const Word k = keys[Below(std::size(keys))];
        TShiftState m;
        // The four arrow keys have consecutive codes, so a range test finds them. Half of their
        // presses carry Ctrl, a quarter Shift and a quarter nothing; other keys go without
        // modifiers.
        if (k >= VK_LEFT && k <= VK_DOWN) {
            if (OneIn(2))
                m << TShiftStateFlag::ssCtrl;
            else if (OneIn(2))
                m << TShiftStateFlag::ssShift;
        }
        Key(k, m);
        return "key " + std::to_string(k) + " on " +
               (Surface()->Focused() ? "the surface" : "focus");
    }

    std::string TreeClick() {
        std::vector<TTreeNode*> nodes;
        for (TTreeNode* n = W->Tree()->Items()->GetFirstNode(); n; n = n->GetNext())
            if (n->IsVisible()) nodes.push_back(n);
        if (nodes.empty()) return "tree: empty";
        TTreeNode* n = AnyOf(nodes);
        // The tree is made again as it follows the designer: the node may go.
        const std::string text = n->Text();
        const TRect r = n->DisplayRect(true);
        // A row cut off by the lower edge counts as scrolled away too, since its centre may lie
        // outside the tree.
        if (IsRectEmpty(r) || r.Bottom > W->Tree()->ClientHeight()) {
            W->Tree()->Select(n); // as the keys reach a row scrolled away
            Pump();
            return "tree select " + text;
        }
        Click(W->Tree(), Centre(r));
        return "tree click " + text;
    }

    // A row of the properties or the events, then what a user does with it.
    std::string Inspect() {
        const bool events = OneIn(4);
        TPageControl* tabs = W->InspectorView()->Tabs();
        Click(tabs, Centre(tabs->TabRect(events ? 1 : 0)));
        TPropertyGrid* g = W->InspectorView()->Grid();
        const std::vector<const TPropertySheetRow*> shown = g->Shown();
        if (shown.empty()) return "inspector: no rows";
        // The path is copied because the clicks below can make the grid build its rows again,
        // which would leave the row pointers dangling.
        const String path = AnyOf(shown)->Path;
        if (!g->SelectRow(path)) return "inspector: no row " + path;
        Pump();
        using P = TPropertyGrid::TPart;
        const std::string row = (events ? "event " : "property ") + path;
        // Read after SelectRow and Pump, when the row is where the click will find it. An empty
        // rectangle means the row doesn't show that part.
        const TRect button = g->PartRect(path, P::Button);
        const TRect expander = g->PartRect(path, P::Expander);
        // One draw decides, and a missing part passes the choice on. With 1, a row with an
        // expander is opened or closed, one with just a button has that clicked, and one with
        // neither is double-clicked. From 7 to 9 a value is typed.
        const int what = Below(10);
        if (what < 2 && !IsRectEmpty(expander)) {
            Click(g, Centre(expander));
            return row + ": open or close";
        }
        if (what < 5 && !IsRectEmpty(button)) {
            Click(g, Centre(button));
            TValueList* list = g->ValueList();
            // With no list open after the click, the button is taken to have led to a dialog,
            // which the OnWait hook answers.
            if (!list->IsOpen()) return row + ": button (dialog)";
            if (list->Values().empty() || OneIn(8)) {
                Key(VK_ESCAPE);
                return row + ": list closed";
            }
            const Integer i = Below(list->Values().size());
            // Copied before the click, since picking an entry may close the list and change its
            // values.
            const String value = list->Values()[static_cast<std::size_t>(i)];
            list->SetItemIndex(i); // scrolls it into view
            Pump();
            const TRect entry = list->EntryRect(i);
            // The entry has no place to click, but it is already the current item, so Enter can
            // pick it.
            if (IsRectEmpty(entry)) {
                Key(VK_RETURN);
                return row + ": picked " + value + " with Enter";
            }
            H.MouseMove(Window(list), In(list, Centre(entry)));
            Click(list, Centre(entry));
            return row + ": picked " + value;
        }
        const TRect value = g->PartRect(path, P::Value);
        if (what < 7 && !IsRectEmpty(value)) {
            // An event's handler named and made; a list's next value.
            DoubleClick(g, Centre(value));
            return row + ": double click";
        }
        const TRect name = g->PartRect(path, P::Name);
        if (IsRectEmpty(name)) return row + ": scrolled away";
        Click(g, Centre(name));
        // Only five handler names, Handler0 to Handler4, so different events often ask for the
        // same one.
        const String text =
            events ? "Handler" + std::to_string(Below(5)) : String(Typed[Below(std::size(Typed))]);
        // In the other two cases of three the text goes into whatever the editor already holds.
        if (OneIn(3)) Key('A', {TShiftStateFlag::ssCtrl}); // typed over the value
        H.Type(W->Handle(), text);
        Pump();
        const bool keep = !OneIn(5);
        Key(keep ? VK_RETURN : VK_ESCAPE);
        return row + ": typed '" + text + "'" + (keep ? "" : " then Escape");
    }

    // The context menu of a component (or the form), an enabled item of it or of a submenu.
    std::string Verb() {
        const std::vector<TControl*> controls = Controls();
        const TPoint p =
            controls.empty() || OneIn(5) ? AnyPoint() : OnSurface(AnyOf(controls), {2, 2});
        // Sent by hand because the Click helper takes no button.
        H.MouseDown(Window(Surface()), TRawButton::Right, In(Surface(), p));
        H.MouseUp(Window(Surface()), TRawButton::Right, In(Surface(), p));
        Pump();
        TPopupMenu* m = W->ContextMenu();
        if (!m || !m->IsOpen()) return "menu at " + At(p) + ": none";
        std::string what = "menu at " + At(p);
        TMenuPopup* list = m->PopupList();
        // Follows submenus down to three levels, with list moving to the submenu each time. Lines
        // and hidden or disabled items are never picked.
        for (int depth = 0; list && depth < 3; ++depth) {
            std::vector<TMenuItem*> items;
            for (Integer i = 0; i < list->Item()->Count(); ++i) {
                TMenuItem* item = list->Item()->Items(i);
                if (item->Visible() && item->Enabled() && !item->IsLine()) items.push_back(item);
            }
            if (items.empty() || OneIn(12)) {
                Key(VK_ESCAPE);
                return what + ": closed";
            }
            TMenuItem* item = AnyOf(items);
            // Caption and item count are read before the click, because the command may change the
            // form and the menu with it.
            what += ": " + item->Caption();
            const TRect r = list->ItemRect(item);
            const bool submenu = item->Count() > 0;
            H.MouseMove(Window(list), In(list, Centre(r)));
            Click(list, Centre(r));
            // The menu is compared with the current one before m is used: if the command replaced
            // it, m may no longer be valid and IsOpen must not be called on it.
            if (!submenu || W->ContextMenu() != m || !m->IsOpen()) return what;
            list = list->Submenu();
        }
        if (W->ContextMenu() == m && m->IsOpen()) Key(VK_ESCAPE);
        return what;
    }

    std::string DeleteOrUndo() {
        // Undo by key has two of the five cases, delete and redo by key one each. The last runs
        // the command by name, which doesn't go through the keyboard.
        switch (Below(5)) {
        case 0:
            Key(VK_DELETE);
            return "Delete";
        case 1:
        case 2:
            Key('Z', {TShiftStateFlag::ssCtrl});
            return "Ctrl+Z";
        case 3:
            Key('Z', {TShiftStateFlag::ssCtrl, TShiftStateFlag::ssShift});
            return "Ctrl+Shift+Z";
        default: {
            const char* name = OneIn(2) ? "Undo" : "Redo";
            W->Commands().Run(name);
            return name;
        }
        }
    }

    std::string Clipboard() {
        static constexpr const char* names[] = {"Cut", "Copy", "Paste", "Paste", "Delete"};
        if (OneIn(3)) {
            static constexpr Word keys[] = {'X', 'C', 'V', 'V'};
            const Word k = keys[Below(std::size(keys))];
            if (Surface()->CanFocus()) Surface()->SetFocus();
            Key(k, {TShiftStateFlag::ssCtrl});
            // The key code of a letter is its capital in ASCII, so it can be printed as it is.
            return std::string("Ctrl+") + static_cast<char>(k);
        }
        // Text from elsewhere on the clipboard now and then.
        if (OneIn(20)) H.SetClipboardText(OneIn(2) ? "object X: TNoSuchClass\nend\n" : "Hello");
        const char* name = names[Below(std::size(names))];
        W->Commands().Run(name);
        return name;
    }

    // The other commands by name; New asks about unsaved changes.
    std::string Command() {
        // Names listed twice are picked twice as often. New, at one in seven, is cut to one in
        // four of that, about one in 28, because it clears away the form built so far.
        static constexpr const char* names[] = {"SelectAll", "SelectAll", "Align",   "Align",
                                                "Run",       "New",       "Packages"};
        const char* name = names[Below(std::size(names))];
        if (std::string(name) == "New" && !OneIn(4)) return "New skipped";
        // The question about unsaved changes gets No or Cancel, never Yes. An answer nobody asks
        // for is dropped by Step.
        if (W->IsModified()) H.MessageBoxAnswers.push_back(OneIn(2) ? mrNo : mrCancel);
        W->Commands().Run(name);
        // What Run shows goes again, as a user closes it.
        if (TCustomForm* running = W->RunningForm(); running && running->Showing()) running->Hide();
        return name;
    }

    // Mouse and wheel anywhere in the window: tool buttons, tabs, splitters, the status bar.
    std::string Wander() {
        const TPoint p{Below(static_cast<std::size_t>(W->ClientWidth())),
                       Below(static_cast<std::size_t>(W->ClientHeight()))};
        // A file dialog that opens gets a name or a cancel.
        const fs::path file = FFolder / ("wander" + std::to_string(Below(2)) + ".vfm");
        // An empty optional stands for a cancelled dialog, one time in three. The wander names
        // differ from those used by Save, so its files aren't overwritten from here.
        H.FileDialogAnswers.push_back(OneIn(3) ? std::optional<String>() : file.string());
        if (W->IsModified()) H.MessageBoxAnswers.push_back(OneIn(2) ? mrNo : mrCancel);
        switch (Below(3)) {
        case 0:
            H.MouseMove(W->Handle(), p);
            Pump();
            return "move " + At(p);
        case 1:
            H.Wheel(W->Handle(), OneIn(2) ? 1 : -1, p);
            Pump();
            return "wheel at " + At(p);
        default:
            H.Click(W->Handle(), p, Mods());
            Pump();
            return "window click " + At(p);
        }
    }

    std::string Save() {
        const fs::path file = FFolder / (OneIn(3) ? "other.vfm" : "form.vfm");
        SaveAndCheck(file);
        return "save " + file.filename().string();
    }

    std::string Reopen() {
        // A form that was never saved has no file to open again, so it is saved instead.
        if (W->FileName().empty()) return Save();
        ReopenAndCheck();
        return "reopen " + fs::path(W->FileName()).filename().string();
    }

    // Save As to File, then the checks. What raises here is a fault, not the user's.
    void SaveAndCheck(const fs::path& File) {
        // Compares three texts: the file, what the designer writes for its form, and what a second
        // form read from that file writes. The returns leave only the lambda, so the first failed
        // comparison ends this check and the run goes on.
        Checked("saving", [&] {
            H.FileDialogAnswers.push_back(File.string());
            W->Commands().Run("SaveAs");
            ++FSaves;
            if (W->FileName() != File.string())
                return Fail("Save As did not save to " + File.string());
            const std::string text = ReadFile(File);
            const String designed = W->Designer()->RootText();
            if (designed != text)
                return Differs("the designed form written differs from the saved file", text,
                               designed);
            // Read into a separate component tree, so the form in the window isn't touched.
            std::unique_ptr<TComponent> root = TFormDesigner::ReadDesigned(text, File.string());
            const String again = WriteComponentText(root.get());
            root.reset();
            if (again != text) Differs("the saved file read back writes another text", text, again);
        });
    }

    void ReopenAndCheck() {
        Checked("opening the saved form", [&] {
            // The name is copied before OpenForm, which may change the window's own while it
            // loads.
            const String file = W->FileName();
            W->OpenForm(file);
            const std::string text = ReadFile(file);
            if (W->Designer()->RootText() != text)
                Differs("the form opened again writes another text", text,
                        W->Designer()->RootText());
        });
    }

    // Turns an exception into a fault here. Left to Step, it would only be counted among the
    // reported errors.
    template <class F> void Checked(const std::string& What, F&& Check) {
        try {
            Check();
        } catch (const Exception& E) {
            Fail(What + " raised " + E.ClassName() + ": " + E.Message());
        }
    }

    void Differs(const std::string& What, const std::string& Saved, const std::string& Other) {
        // Taken before Fail adds the fault, so the number is the fault's own position in FFaults,
        // counted from 1. Faults without files use up numbers too: if the first has none, the next
        // pair is saved-2 and other-2.
        const std::string n = std::to_string(FFaults.size() + 1);
        WriteFile(FFolder / ("saved-" + n + ".vfm"), Saved);
        WriteFile(FFolder / ("other-" + n + ".vfm"), Other);
        Fail(What + " (saved-" + n + ".vfm, other-" + n + ".vfm)");
    }
};

TDesignerMonkey::TDesignerMonkey(std::uint64_t Seed, bool Trace, fs::path Folder)
    : F(std::make_unique<TImpl>(Seed, Trace, std::move(Folder))) {}
// Defined here because the unique_ptr can only delete TImpl where that type is complete.
TDesignerMonkey::~TDesignerMonkey() = default;
void TDesignerMonkey::Start() { F->Start(); }
void TDesignerMonkey::Step(long Index) { F->Step(Index); }
bool TDesignerMonkey::Finish() { return F->Finish(); }
// These accessors return the live containers, which change with further steps and stay readable
// after Finish until the monkey itself is destroyed.
const std::vector<std::string>& TDesignerMonkey::Faults() const { return F->FFaults; }
long TDesignerMonkey::Saves() const { return F->FSaves; }
const std::map<std::string, long>& TDesignerMonkey::Reported() const { return F->FReported; }
const std::deque<std::string>& TDesignerMonkey::Last() const { return F->FLast; }

} // namespace monkey
