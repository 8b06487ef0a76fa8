/*
 * Keeps the styles in one registry, filled from the built-in schemes on first use. The registry
 * owns the styles, while Active only points at one of them, so replacing or removing the active
 * style must set Active again before the forms are asked to repaint.
 */
#include "vcl/themes/StyleManager.h"

#include "vcl/Forms.h"
#include "vcl/themes/SchemeStyle.h"

#include <algorithm>

namespace vcl {

namespace {

struct TStyleRegistry {
    std::vector<std::unique_ptr<TCustomStyleServices>> Styles;
    // Stays valid when Styles grows, since the vector moves the owning pointers and not the
    // styles.
    TCustomStyleServices* Active = nullptr;

    TStyleRegistry() {
        for (TStyleScheme& s : TSchemeStyle::BuiltInSchemes())
            Styles.push_back(std::make_unique<TSchemeStyle>(std::move(s)));
        Active = Styles.front().get();
    }

    auto Find(const String& Name) {
        return std::find_if(Styles.begin(), Styles.end(),
                            [&](const auto& s) { return SameText(s->Name(), Name); });
    }
};

TStyleRegistry& Registry() {
    static TStyleRegistry registry;
    return registry;
}

// Every form paints afresh in the new style, the next time the application is idle.
void RepaintForms() {
    for (Integer i = 0; i < Screen->FormCount(); ++i)
        Screen->Forms(i)->InvalidateWindow();
}

} // namespace

std::vector<String> TStyleManager::StyleNames() {
    std::vector<String> names;
    for (const auto& s : Registry().Styles)
        names.push_back(s->Name());
    return names;
}

TCustomStyleServices* TStyleManager::Style(const String& Name) {
    auto& r = Registry();
    auto it = r.Find(Name);
    return it == r.Styles.end() ? nullptr : it->get();
}

TCustomStyleServices* TStyleManager::ActiveStyle() { return Registry().Active; }

bool TStyleManager::TrySetStyle(const String& Name) {
    TCustomStyleServices* style = Style(Name);
    if (!style) return false;
    // Choosing the style that is already active succeeds without a repaint.
    if (style != Registry().Active) {
        Registry().Active = style;
        RepaintForms();
    }
    return true;
}

void TStyleManager::SetStyle(const String& Name) {
    if (!TrySetStyle(Name)) throw EStyleNotFound("Style '" + Name + "' not found");
}

void TStyleManager::RegisterStyle(std::unique_ptr<TCustomStyleServices> Style) {
    auto& r = Registry();
    auto it = r.Find(Style->Name());
    // A new name is only added to the end; the active style stays as it is.
    if (it == r.Styles.end()) {
        r.Styles.push_back(std::move(Style));
        return;
    }
    // Compared before the assignment below, which destroys the old style and leaves Active
    // dangling until it is set again.
    const bool wasActive = it->get() == r.Active;
    *it = std::move(Style);
    if (wasActive) {
        r.Active = it->get();
        RepaintForms();
    }
}

void TStyleManager::UnregisterStyle(const String& Name) {
    auto& r = Registry();
    auto it = r.Find(Name);
    if (it == r.Styles.end() || it == r.Styles.begin()) return; // Classic stays
    const bool wasActive = it->get() == r.Active;
    r.Styles.erase(it);
    if (wasActive) {
        // The first entry is never erased, so front() exists here.
        r.Active = r.Styles.front().get();
        RepaintForms();
    }
}

TCustomStyleServices* StyleServices() { return TStyleManager::ActiveStyle(); }

} // namespace vcl
