// Graphics: colours, fonts, pens and brushes, the canvas, and pictures.
#pragma once

#include "vcl/Windows.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/GraphicsObjects.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PngImage.h"
#include "vcl/graphics/Surface.h"
