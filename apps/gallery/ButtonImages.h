// The pictures of the image-list spinner's buttons, drawn here in code: round
// badges with a white sign, smoothed at the edges.
#pragma once

#include <vcl/ImgList.h>

namespace gallery {

// Where each picture lands in the list that AddButtonImages fills.
enum class TButtonImage : vcl::Integer { Minus, Plus, Left, Right, Down, Up };

// Appends the six pictures to Images, at its width and height.
void AddButtonImages(vcl::TCustomImageList& Images);

constexpr vcl::Integer ImageIndex(TButtonImage Image) { return static_cast<vcl::Integer>(Image); }

} // namespace gallery
