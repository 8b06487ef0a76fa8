// The palette: one tab per palette page, a tool button per class with the
// class's palette image from its design package and the class name as hint.
// A button that is down chooses the class the next click on the surface drops.
#pragma once

#include <vcl/Buttons.h>
#include <vcl/ComCtrls.h>

namespace designer {

using namespace vcl;

class TPalette : public TPageControl {
    VCL_CLASS(TPalette, TPageControl)
public:
    explicit TPalette(TComponent* AOwner);

    // Builds the pages again from the palette as the loaded packages make it.
    void Rebuild();
    // The class of the button that is down, or null.
    TClass Chosen() const;
    // Lets the chosen button come up.
    void Release();
    // The button of a class (named after it), or null.
    TSpeedButton* Button(const String& ClassName) const;
    // Shows the page of that name; false when there is none.
    bool ShowPage(const String& Name);

private:
    std::vector<std::pair<TClass, TSpeedButton*>> FButtons;
};

// The palette image of a class: the bitmap named after the class in upper case
// in the module of the package that registered it (or the class's own module);
// a drawn stand-in when there is none. Size is 24 or 16.
std::unique_ptr<TBitmap> PaletteImage(TClass AClass, Integer Size = 24);

} // namespace designer
