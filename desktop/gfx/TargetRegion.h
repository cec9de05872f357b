#pragma once
// Where the picture of a render texture is on the GPU: render textures of one size and format
// share one GL texture (a sheet), each in a slot of its own, so a frame draws all of them in one
// framebuffer pass instead of one pass each.
namespace desktop {

struct TargetRegion {
    unsigned texture = 0;  // the sheet's GL texture; 0 while none was drawn
    int x = 0, y = 0;      // the slot's bottom-left texel
    int width = 0, height = 0;
    int sheetWidth = 0, sheetHeight = 0;

    explicit operator bool() const { return texture != 0; }
};

}  // namespace desktop
