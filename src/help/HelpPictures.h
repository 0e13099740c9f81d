#pragma once

#include <QPixmap>

// The help dialogs' pictures, drawn by the program itself.
namespace help {

// The tips dialog's light bulb, 31 x 50.
QPixmap lightBulbPicture();
// The about picture, 400 x 300: the product's name and its version.
QPixmap aboutPicture();

} // namespace help
