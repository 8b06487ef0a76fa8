#include "vcl/controls/PlaceholderControl.h"

#include "vcl/classes/KeptState.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <limits>

namespace vcl {

// What a placeholder takes from its properties besides its bounds: enough to be
// placed by alignment and anchors, shown or hidden, and reached by Tab.
// clang-format off
VCL_IMPLEMENT_CLASS(TPlaceholderControl, "TPlaceholderControl",
    .Publish({"Align", "Anchors", "Visible", "TabOrder", "TabStop"}))
// clang-format on

TPlaceholderControl::TPlaceholderControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csAcceptsControls,
                                                   TControlStyleFlag::csOpaque});
    SetBounds(0, 0, 100, 40);
}

TPlaceholderControl::~TPlaceholderControl() {
    // What the form put inside goes with it, as its controls do.
    while (!FInner.empty())
        delete FInner.back().Component;
}

void TPlaceholderControl::InsertInner(TPlaceholderComponent* Component) {
    FInner.push_back({ControlCount(), Component});
}

void TPlaceholderControl::RemoveInner(TPlaceholderComponent* Component) {
    std::erase_if(FInner, [Component](const TInner& I) { return I.Component == Component; });
}

void TPlaceholderControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    // The controls come in their list's order; each inner one before the control
    // that had its place in that list.
    std::size_t next = 0;
    Integer index = 0;
    auto innerBefore = [&](Integer Index) {
        for (; next < FInner.size() && FInner[next].Before <= Index; ++next)
            if (FInner[next].Component->Owner() == Root) Proc(FInner[next].Component);
    };
    inherited::GetChildren(
        [&](TComponent* Child) {
            if (auto* c = dynamic_cast<TControl*>(Child)) {
                while (index < ControlCount() && Controls(index) != c)
                    ++index;
                innerBefore(index);
            }
            Proc(Child);
        },
        Root);
    innerBefore(std::numeric_limits<Integer>::max());
}

void TPlaceholderControl::Loaded() {
    inherited::Loaded();
    // The parent has sorted its tab order by now.
    FKeptBounds = BoundsRect();
    FKeptTabOrder = TabOrder();
}

void TPlaceholderControl::UpdateKeptState() {
    TKeptState* kept = KeptState();
    if (!kept) return;
    const struct {
        const char* Name;
        Integer Was, Now;
    } applied[] = {{"Left", FKeptBounds.Left, Left()},
                   {"Top", FKeptBounds.Top, Top()},
                   {"Width", FKeptBounds.Width(), Width()},
                   {"Height", FKeptBounds.Height(), Height()},
                   {"TabOrder", FKeptTabOrder, TabOrder()}};
    std::vector<TKeptProperty>& props = kept->Properties;
    // One the form left out goes after the one before it.
    std::size_t at = 0;
    for (const auto& a : applied) {
        auto it = std::find_if(props.begin(), props.end(),
                               [&](const TKeptProperty& P) { return SameText(P.Name, a.Name); });
        if (a.Now != a.Was) {
            TFormValue v;
            v.Kind = TFormValueKind::Integer;
            v.Int = a.Now;
            v.Text = IntToStr(a.Now);
            if (it != props.end())
                it->Value = std::move(v);
            else
                it = props.insert(props.begin() + static_cast<std::ptrdiff_t>(at),
                                  {a.Name, std::move(v)});
        }
        if (it != props.end()) at = static_cast<std::size_t>(it - props.begin()) + 1;
    }
    FKeptBounds = BoundsRect();
    FKeptTabOrder = TabOrder();
}

void TPlaceholderControl::Paint() {
    TCanvas& c = *Canvas();
    const TRect r = ClientRect();
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(r);
    c.Brush()->SetColor(clBtnShadow);
    c.FrameRect(r);
    c.Brush()->SetColor(clBtnFace);
    c.Font()->SetColor(clWindowText);
    const String label = Name().empty() ? ClassName() : Name() + ": " + ClassName();
    c.TextRect(Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1), r.Left + 4, r.Top + 3,
               label);
}

} // namespace vcl
