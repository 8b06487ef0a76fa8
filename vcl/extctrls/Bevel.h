// TBevel: a windowless frame or line that groups controls by eye.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

enum class TBevelShape : std::uint8_t {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine,
    bsSpacer
};
VCL_DECLARE_TYPEINFO(TBevelShape);
enum class TBevelStyle : std::uint8_t { bsLowered, bsRaised };
VCL_DECLARE_TYPEINFO(TBevelStyle);

class TBevel : public TGraphicControl {
    VCL_CLASS(TBevel, TGraphicControl)
public:
    explicit TBevel(TComponent* AOwner);

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Value);
    // Kept for forms; the flat look draws both styles alike.
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle Value);

protected:
    void Paint() override;

private:
    TBevelShape FShape = TBevelShape::bsBox;
    TBevelStyle FStyle = TBevelStyle::bsLowered;
};

} // namespace vcl
