// TShape: a rectangle, square, rounded one, ellipse or circle drawn with its
// own pen and brush. Square and circle kinds keep to the smaller side, centred.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

enum class TShapeType : std::uint8_t {
    stRectangle,
    stSquare,
    stRoundRect,
    stRoundSquare,
    stEllipse,
    stCircle
};
VCL_DECLARE_TYPEINFO(TShapeType);

class TShape : public TGraphicControl {
    VCL_CLASS(TShape, TGraphicControl)
public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;

    TPen* Pen() const { return FPen.get(); }
    void SetPen(TPen* Value) { FPen->Assign(Value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType Value);

    // Where the outline runs, in client coordinates.
    TRect ShapeRect() const;

protected:
    void Paint() override;

private:
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    TShapeType FShape = TShapeType::stRectangle;
};

} // namespace vcl
