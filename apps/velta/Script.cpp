/*
 * Turns a script into checked commands and plays them against a form without a screen. ParseScript
 * splits each line by the shape of its command and rejects mistakes before anything runs, so
 * Execute can rely on the arguments. Run then hands control to the application's loop, which calls
 * Step when it would wait, and Step carries out one command; the input it caused is delivered
 * before the next. An error stays in FPending for one step, so that a following expect-error can
 * claim it, and is otherwise reported by Flush.
 */
#include "Script.h"

#include <vcl/backend/Headless.h>

#include <cstdio>
#include <ostream>

namespace velta {

using namespace vcl;

namespace {

using enum TShiftStateFlag;

// Splits a line into words; a quoted text ('it''s') is one word, quotes kept.
std::vector<std::string> Words(const std::string& Line, std::size_t& RestAt, int NeedBeforeRest,
                               std::string& Error) {
    std::vector<std::string> w;
    std::size_t i = 0;
    // Stays npos when nothing follows the first NeedBeforeRest words. For "set A.B 'x y'" with a
    // limit of 2, the words are "set" and "A.B", and RestAt is 8.
    RestAt = std::string::npos;
    while (i < Line.size()) {
        while (i < Line.size() && (Line[i] == ' ' || Line[i] == '\t'))
            ++i;
        if (i >= Line.size()) break;
        // Tested before the next word is read, so the rest is neither split nor checked for closed
        // quotes.
        if (static_cast<int>(w.size()) == NeedBeforeRest) {
            RestAt = i;
            break;
        }
        std::size_t start = i;
        if (Line[i] == '\'') {
            ++i;
            for (;;) {
                if (i >= Line.size()) {
                    // The words found so far are returned along with the error, so the caller has
                    // to look at Error.
                    Error = "unterminated string";
                    return w;
                }
                if (Line[i] == '\'') {
                    // A doubled quote stands for one quote inside the text. In 'it''s' the pair at
                    // 3 and 4 is skipped and the quote at 6 ends the word.
                    if (i + 1 < Line.size() && Line[i + 1] == '\'') {
                        i += 2;
                        continue;
                    }
                    // The word ends right after the closing quote, even with no blank behind it:
                    // 'a'b gives two words.
                    ++i;
                    break;
                }
                ++i;
            }
        } else {
            while (i < Line.size() && Line[i] != ' ' && Line[i] != '\t')
                ++i;
        }
        w.push_back(Line.substr(start, i - start));
    }
    return w;
}

// Expects a text that passed IsQuoted. The loop leaves out the outer quotes, and after copying a
// quote it skips its twin, so 'it''s' becomes it's.
std::string Unquote(const std::string& S) {
    std::string r;
    for (std::size_t i = 1; i + 1 < S.size(); ++i) {
        r += S[i];
        if (S[i] == '\'') ++i;
    }
    return r;
}

// The length test keeps out a single quote, which would be its own first and last character.
bool IsQuoted(const std::string& S) {
    return S.size() >= 2 && S.front() == '\'' && S.back() == '\'';
}

struct TKeyName {
    const char* Name;
    Word Key;
};
constexpr TKeyName KeyNames[] = {
    {"Left", VK_LEFT},      {"Up", VK_UP},         {"Right", VK_RIGHT},   {"Down", VK_DOWN},
    {"Tab", VK_TAB},        {"Enter", VK_RETURN},  {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},
    {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Home", VK_HOME},     {"End", VK_END},
    {"PageUp", VK_PRIOR},   {"PageDown", VK_NEXT}, {"Insert", VK_INSERT}, {"Alt", VK_MENU},
};

// Tries the names, then F1 to F12, then a single letter or digit, then a number. The order
// matters: "5" is the digit key, code 53, and not code 5, while "13" is taken as a code and means
// Enter. On failure Key is left untouched.
bool ParseKey(const std::string& S, Word& Key) {
    for (const TKeyName& k : KeyNames)
        if (SameText(S, k.Name)) {
            Key = k.Key;
            return true;
        }
    if (S.size() >= 2 && (S[0] == 'F' || S[0] == 'f')) {
        Integer n = 0;
        if (TryStrToInt(S.substr(1), n) && n >= 1 && n <= 12) {
            // The function keys have consecutive codes, so F5 is VK_F1 + 4.
            Key = static_cast<Word>(VK_F1 + n - 1);
            return true;
        }
    }
    if (S.size() == 1 && std::isalnum(static_cast<unsigned char>(S[0]))) {
        // The key codes of letters and digits equal their upper-case ASCII codes, so "a" and "A"
        // both give 65.
        Key = static_cast<Word>(std::toupper(static_cast<unsigned char>(S[0])));
        return true;
    }
    Integer code = 0;
    // The upper bound keeps the cast to Word from cutting off bits.
    if (TryStrToInt(S, code) && code > 0 && code <= 0xFFFF) {
        Key = static_cast<Word>(code);
        return true;
    }
    return false;
}

// A row holds the name, the number of required arguments, whether modifiers may follow, and
// whether the rest of the line is one value. A new command needs a row here, a branch in Execute
// and, where its arguments can be wrong, a check in ParseScript.
constexpr TCommandShape Shapes[] = {
    {"move", 2, false, false},   {"press", 3, true, false},         {"release", 3, true, false},
    {"click", 2, true, false},   {"wheel", 3, true, false},         {"key", 1, true, false},
    {"keydown", 1, true, false}, {"keyup", 1, true, false},         {"type", 1, false, false},
    {"leave", 0, false, false},  {"focus", 1, false, false},        {"set", 1, false, true},
    {"call", 1, false, false},   {"print", 1, false, false},        {"expect", 1, false, true},
    {"pixel", 2, false, false},  {"expect-error", 1, false, false}, {"shot", 1, false, false},
    {"wait", 1, false, false},
};

// The message carries no position; ParseScript catches it and adds the script's name and line.
Integer ToInt(const std::string& S, const std::string& What) {
    Integer v = 0;
    if (!TryStrToInt(S, v)) throw TScriptError{What + " must be a number, not '" + S + "'"};
    return v;
}

std::string HexColor(TPixel P) {
    char buf[8];
    // Red lies in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0xFF8000 gives "#FF8000".
    // The buffer has room for these seven characters and the closing zero.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", (P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
    return buf;
}

} // namespace

// ---------------------------------------------------------------- parsing

std::vector<TScriptCommand> ParseScript(const std::string& Text, const std::string& ScriptName,
                                        const TScriptExtension* Extension) {
    std::vector<TScriptCommand> commands;
    int line = 0;
    std::size_t pos = 0;
    // With <= a text that ends in a newline has one last, empty line; the test of end against the
    // size leaves the loop there.
    while (pos <= Text.size()) {
        std::size_t end = Text.find('\n', pos);
        if (end == std::string::npos) end = Text.size();
        std::string s = Text.substr(pos, end - pos);
        pos = end + 1;
        ++line;
        if (!s.empty() && s.back() == '\r') s.pop_back();
        const std::string trimmed = Trim(s);
        // A # starts a comment at the beginning of a line alone; further on it belongs to an
        // argument, as in a colour.
        if (trimmed.empty() || trimmed[0] == '#') {
            if (end == Text.size()) break;
            continue;
        }
        // Throws, so the code after a call to it can count on the condition just checked.
        auto fail = [&](const std::string& Message) {
            throw TScriptError{ScriptName + ":" + std::to_string(line) + ": " + Message};
        };
        std::size_t restAt = 0;
        std::string error;
        // The first pass reads just the command's name, since its shape decides how the line is
        // split.
        std::vector<std::string> head = Words(trimmed, restAt, 1, error);
        TScriptCommand c;
        c.Line = line;
        // An unclosed quote at the start of the line gives no words at all; the name is then empty
        // and ends as an unknown command.
        c.Name = LowerCase(head.empty() ? std::string() : head[0]);
        auto unknown = [&] {
            fail("unknown command '" + (head.empty() ? trimmed : head[0]) + "'");
        };
        // The name of "expect pixel" inside; a script writes it in two words.
        if (c.Name == "expect-pixel") unknown();
        // "expect pixel X Y #RRGGBB" is a command of its own.
        if (c.Name == "expect" && restAt != std::string::npos) {
            std::size_t r2 = 0;
            // The word must be exactly "pixel" in lower case. A path such as pixel.Width is a
            // different word and stays a plain expect.
            std::vector<std::string> w = Words(trimmed.substr(restAt), r2, 1, error);
            if (!w.empty() && w[0] == "pixel") c.Name = "expect-pixel";
        }
        const TCommandShape* shape = nullptr;
        for (const TCommandShape& sh : Shapes)
            if (c.Name == sh.Name) shape = &sh;
        // Searched after the built-in shapes, with the last match kept, so an extension can give a
        // built-in command another shape.
        if (Extension)
            for (const TCommandShape& sh : Extension->Commands)
                if (c.Name == sh.Name) shape = &sh;
        if (c.Name == "expect-pixel") {
            static constexpr TCommandShape pixel{"expect-pixel", 3, false, false};
            shape = &pixel;
        }
        if (!shape) unknown();
        std::vector<std::string> w =
            Words(trimmed, restAt, shape->Rest ? shape->Words + 1 : 1000, error);
        if (!error.empty()) fail(error);
        // Drops the command's name, and below also the word "pixel", so that Args starts with the
        // first real argument.
        w.erase(w.begin());
        if (c.Name == "expect-pixel") w.erase(w.begin());
        const int need = shape->Words;
        if (static_cast<int>(w.size()) < need) fail(c.Name + ": missing arguments");
        // Words beyond the required ones fill the optional places first, and what remains must be
        // modifiers. With no optional places, "click 10 20 shift" gives the arguments 10 and 20,
        // and the loop starts at "shift".
        const int optional = std::min(shape->Optional, static_cast<int>(w.size()) - need);
        c.Args.assign(w.begin(), w.begin() + need + optional);
        for (std::size_t i = static_cast<std::size_t>(need + optional); i < w.size(); ++i) {
            const std::string m = LowerCase(w[i]);
            if (!shape->Mods) fail(c.Name + ": unexpected '" + w[i] + "'");
            if (m == "shift")
                c.Mods << ssShift;
            else if (m == "ctrl")
                c.Mods << ssCtrl;
            else if (m == "alt")
                c.Mods << ssAlt;
            else
                fail(c.Name + ": '" + w[i] + "' is no modifier (shift, ctrl, alt)");
        }
        if (shape->Rest) {
            if (restAt == std::string::npos) fail(c.Name + ": missing value");
            // Quotes stay in the value: set and expect work with the property's text as it is
            // written.
            c.Rest = Trim(trimmed.substr(restAt));
        }
        // Check the arguments now, so a mistake shows before anything runs.
        try {
            // The numbers are checked and thrown away here; Execute converts them again from the
            // stored words.
            if (c.Name == "move" || c.Name == "click" || c.Name == "pixel" ||
                c.Name == "expect-pixel") {
                ToInt(c.Args[0], "X");
                ToInt(c.Args[1], "Y");
            }
            // AdvanceTime takes an unsigned number, in which a negative time would turn into a
            // huge one.
            if (c.Name == "wait" && ToInt(c.Args[0], "MS") < 0)
                fail("wait: the time must not be negative");
            if (c.Name == "press" || c.Name == "release") {
                const std::string b = LowerCase(c.Args[0]);
                if (b != "left" && b != "right" && b != "middle")
                    fail(c.Name + ": button must be left, right or middle, not '" + c.Args[0] +
                         "'");
                ToInt(c.Args[1], "X");
                ToInt(c.Args[2], "Y");
            }
            if (c.Name == "wheel") {
                const std::string d = LowerCase(c.Args[0]);
                if (d != "up" && d != "down")
                    fail("wheel: direction must be up or down, not '" + c.Args[0] + "'");
                ToInt(c.Args[1], "X");
                ToInt(c.Args[2], "Y");
            }
            Word key = 0;
            if ((c.Name == "key" || c.Name == "keydown" || c.Name == "keyup") &&
                !ParseKey(c.Args[0], key))
                fail(c.Name + ": unknown key '" + c.Args[0] + "'");
            if ((c.Name == "type" || c.Name == "expect-error") && !IsQuoted(c.Args[0]))
                fail(c.Name + ": the text must be quoted: 'TEXT'");
            if (c.Name == "expect-pixel") {
                const std::string& h = c.Args[2];
                // The length of 7 rules out short forms such as #FFF. Either case of the digits
                // will do, because Execute compares without regard to case.
                if (h.size() != 7 || h[0] != '#' ||
                    h.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                    fail("expect pixel: colour must be #RRGGBB, not '" + h + "'");
            }
            if (c.Name == "expect-error" && commands.empty())
                fail("expect-error needs a command before it");
        } catch (const TScriptError& e) {
            // Messages from fail already start with the script's name and line, those from ToInt
            // do not. The test keeps the position from being added twice.
            if (e.Message.rfind(ScriptName + ":", 0) == 0) throw;
            fail(e.Message);
        }
        commands.push_back(std::move(c));
        if (end == Text.size()) break;
    }
    return commands;
}

// ---------------------------------------------------------------- running

TScriptRunner::TScriptRunner(TFormSession& Session, std::vector<TScriptCommand> Commands,
                             std::string ScriptName, std::ostream& Out, std::ostream& Err,
                             const TScriptExtension* Extension)
    : FSession(Session), FExtension(Extension), FCommands(std::move(Commands)),
      FScriptName(std::move(ScriptName)), FOut(Out), FErr(Err) {}

bool TScriptRunner::Run() {
    THeadlessWindowSystem& h = Headless();
    // Errors raised while the application delivers the input of a command are
    // that command's.
    Application->SetOnException([this](TObject*, const Exception& E) {
        // Keeps the first error of a command; later ones are often mere results of it.
        if (!FPending)
            FPending =
                TError{FCurrentLine, std::string(E.ClassName()) + ": " + E.Message(), E.Message()};
    });
    h.OnWait = [this] { Step(); };
    Application->SetMainForm(FSession.Form());
    try {
        // Returns after Step has called Terminate, or earlier when the application ends by itself.
        Application->Run();
    } catch (const std::exception& e) {
        // An error that escapes the loop ends the run, and the commands that are left are not
        // carried out.
        Fail(FCurrentLine, "error: " + ErrorText(e));
    }
    // Both callbacks hold a pointer to this runner and must be gone before it is.
    h.OnWait = nullptr;
    Application->SetOnException(nullptr);
    // Reports an error that no later step could pick up because the loop ended first.
    Flush();
    return !FFailed;
}

// Marks the run as failed without stopping it, so one run can show several failed expectations.
void TScriptRunner::Fail(int Line, const std::string& Message) {
    FErr << FScriptName << ":" << Line << ": " << Message << std::endl;
    FFailed = true;
}

void TScriptRunner::Flush() {
    if (FPending) Fail(FPending->Line, "error: " + FPending->Text);
    FPending.reset();
}

void TScriptRunner::Step() {
    // The last command's error is still pending here, as no further step follows it.
    if (FNext >= FCommands.size()) {
        Flush();
        Application->Terminate();
        return;
    }
    // FNext moves on before the command runs. Should the command start a loop of its own, as a
    // modal form does, the steps called from there continue with the next command and do not
    // repeat this one.
    const TScriptCommand& c = FCommands[FNext++];
    // Handled before the Flush below, which would report the very error that is expected.
    if (c.Name == "expect-error") {
        const std::string text = Unquote(c.Args[0]);
        // The text may be any part of the message, and the class name is not searched. An error
        // with another message is reported as usual, under the line that caused it.
        if (!FPending)
            Fail(c.Line, "expected an error containing '" + text + "', got none");
        else if (FPending->Message.find(text) == std::string::npos)
            Flush();
        FPending.reset();
        return;
    }
    Flush();
    // The exception handler set in Run files its errors under this line.
    FCurrentLine = c.Line;
    try {
        Execute(c);
    } catch (const std::exception& e) {
        // Keeps two texts: one for the report, and the bare message for expect-error to search.
        FPending =
            TError{c.Line, ErrorText(e),
                   dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).Message()
                                                      : e.what()};
    }
}

// The extension is asked on each call, so its root may change between commands. Without one, or
// when it returns null, the session's root is used.
TComponent* TScriptRunner::LookupRoot() const {
    TComponent* root = FExtension && FExtension->LookupRoot ? FExtension->LookupRoot() : nullptr;
    return root ? root : FSession.Root();
}

// Looks up one name after another, each among the components of the one before. With the root
// Form1, "Form1.Panel1.Button1" goes from the root to Panel1 and on to its Button1. Throws when a
// name is missing and does not return null.
TComponent* TScriptRunner::FindComponentPath(const std::string& Path) const {
    TComponent* const root = LookupRoot();
    TComponent* c = root;
    std::size_t pos = 0;
    bool first = true;
    while (pos <= Path.size()) {
        std::size_t dot = Path.find('.', pos);
        const std::string name =
            Path.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
        TComponent* next = c->FindComponent(name);
        // A component that has the root's name goes first; the root is tried when there is none,
        // and for the leading name alone.
        if (!next && first && SameText(name, root->Name())) next = root;
        if (!next) throw EComponentError("Component '" + Path + "' not found");
        c = next;
        first = false;
        if (dot == std::string::npos) break;
        pos = dot + 1;
    }
    return c;
}

// The order sets the precedence: @focus cannot be replaced, while the extension may answer the
// other names before the built-in ones. A path without @ ends as a property of the root.
std::string TScriptRunner::Read(const std::string& Path) {
    THeadlessWindowSystem& h = Headless();
    if (Path == "@focus") {
        TCustomForm* f = Target();
        TWinControl* c = f->FocusedControl();
        // Empty when nothing has the focus or the form itself has it.
        return c && c != f ? c->Name() : std::string();
    }
    if (FExtension && FExtension->Read)
        if (std::optional<std::string> v = FExtension->Read(Path)) return *v;
    if (Path == "@cursor") return CursorHandleToString(h.CurrentCursor());
    if (Path == "@beeps") return std::to_string(h.BeepCount());
    if (Path == "@modalresult") return std::to_string(Target()->ModalResult());
    if (Path.rfind("@paints(", 0) == 0 && Path.back() == ')') {
        // Skips the 8 characters of "@paints(" and drops the closing bracket: "@paints(Btn)" has
        // 12 characters, and 12 - 9 leaves the 3 of "Btn".
        auto* c = dynamic_cast<TControl*>(FindComponentPath(Path.substr(8, Path.size() - 9)));
        if (!c) throw EInvalidCast(Path.substr(8, Path.size() - 9) + " is no control");
        return std::to_string(c->PaintCount());
    }
    if (Path == "@modified" || Path == "@selection") {
        TRecordingDesigner* d = FSession.Designer();
        // The session has a designer in design mode only.
        if (!d) throw EInvalidOperation(Path + " needs --design");
        return Path == "@modified" ? std::to_string(d->ModifiedCount()) : d->SelectionText();
    }
    if (!Path.empty() && Path[0] == '@') throw EPropertyError("Unknown property: '" + Path + "'");
    return GetPropText(LookupRoot(), PropertyPath(Path), LookupRoot());
}

std::string TScriptRunner::PropertyPath(const std::string& Path) const {
    // The root's own name may lead the path.
    TComponent* root = LookupRoot();
    // "Form1.Caption" becomes "Caption" when the root is Form1. The path is left alone when the
    // root holds a component of its own name, which then has precedence as in FindComponentPath.
    const std::string prefix = root->Name() + ".";
    if (!root->Name().empty() && Path.size() > prefix.size() &&
        SameText(Path.substr(0, prefix.size()), prefix) && !root->FindComponent(root->Name()))
        return Path.substr(prefix.size());
    return Path;
}

void TScriptRunner::Execute(const TScriptCommand& C) {
    THeadlessWindowSystem& h = Headless();
    auto num = [&](std::size_t i) { return StrToInt(C.Args[i]); };
    auto button = [&](const std::string& B) {
        const std::string b = LowerCase(B);
        // Whatever is neither left nor right counts as middle, which is right because ParseScript
        // lets no fourth name through.
        return b == "left"    ? TRawButton::Left
               : b == "right" ? TRawButton::Right
                              : TRawButton::Middle;
    };
    auto key = [&] {
        Word k = 0;
        // The result can be ignored, since ParseScript has already accepted this key.
        ParseKey(C.Args[0], k);
        return k;
    };
    const std::string& n = C.Name;
    // True means that the extension has dealt with the command, so it can also take over a
    // built-in one.
    if (FExtension && FExtension->Execute && FExtension->Execute(C, FOut)) return;
    if (n == "move")
        h.MouseMove(Window(), {num(0), num(1)}, C.Mods);
    else if (n == "press")
        h.MouseDown(Window(), button(C.Args[0]), {num(1), num(2)}, C.Mods);
    else if (n == "release")
        h.MouseUp(Window(), button(C.Args[0]), {num(1), num(2)}, C.Mods);
    else if (n == "click")
        h.Click(Window(), {num(0), num(1)}, C.Mods);
    else if (n == "wheel")
        h.Wheel(Window(), LowerCase(C.Args[0]) == "up" ? 1 : -1, {num(1), num(2)}, C.Mods);
    else if (n == "key")
        h.Key(Window(), key(), C.Mods);
    else if (n == "keydown")
        h.KeyDown(Window(), key(), C.Mods);
    else if (n == "keyup")
        h.KeyUp(Window(), key(), C.Mods);
    else if (n == "type")
        h.Type(Window(), Unquote(C.Args[0]));
    else if (n == "leave")
        h.MouseLeave(Window());
    else if (n == "focus") {
        auto* c = dynamic_cast<TWinControl*>(FindComponentPath(C.Args[0]));
        // A component that is found but has no window cannot take the focus and gives null here; a
        // missing one has already thrown.
        if (!c) throw EInvalidCast(C.Args[0] + " cannot take the focus");
        c->SetFocus();
    } else if (n == "set") {
        SetPropText(LookupRoot(), PropertyPath(C.Args[0]), C.Rest, LookupRoot());
    } else if (n == "call") {
        // The last dot separates the method from its owner: "Panel1.Button1.Click" calls Click on
        // Panel1.Button1. Without a dot the method is the root's.
        const std::size_t dot = C.Args[0].rfind('.');
        TObject* target =
            dot == std::string::npos ? LookupRoot() : FindComponentPath(C.Args[0].substr(0, dot));
        InvokeMethod(target, dot == std::string::npos ? C.Args[0] : C.Args[0].substr(dot + 1));
    } else if (n == "print") {
        FOut << C.Args[0] << " = " << Read(C.Args[0]) << std::endl;
    } else if (n == "expect") {
        const std::string got = Read(C.Args[0]);
        // The texts must match exactly, including case and quotes. A mismatch counts as a failure
        // at once and not as an error, so expect-error cannot claim it.
        if (got != C.Rest) Fail(C.Line, "expected " + C.Rest + ", got " + got);
    } else if (n == "pixel" || n == "expect-pixel") {
        // Both commands read the pixel in the same way; one prints it, the other compares it
        // without regard to case.
        const std::string got = HexColor(h.Pixel(Window(), num(0), num(1)));
        if (n == "pixel")
            FOut << "pixel " << C.Args[0] << " " << C.Args[1] << " = " << got << std::endl;
        else if (!SameText(got, C.Args[2]))
            Fail(C.Line, "expected " + C.Args[2] + ", got " + got);
    } else if (n == "shot") {
        SaveWindowPng(Target(), C.Args[0]);
    } else if (n == "wait") {
        // The headless clock moves on; timers fire at their times on the way.
        Application->AdvanceTime(static_cast<UInt64>(num(0)));
    }
}

} // namespace velta
