#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

// The picture of a wheel prize: one of the UI kit's drawn shapes in a colour.
struct PrizePicture {
    engine::Image::Shape shape = engine::Image::Shape::Coin;
    engine::Vec4 color{1.f};
};
