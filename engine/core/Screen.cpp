/*
 * Holds no size of its own but reads and writes the current runtime's; SetSize ignores the whole
 * call if either side is not positive.
 */
#include "engine/core/Screen.h"

#include "engine/core/Runtime.h"

namespace engine {

int Screen::width() { return Runtime::Current().screenWidth; }
int Screen::height() { return Runtime::Current().screenHeight; }
void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    Runtime::Current().screenWidth = width;
    Runtime::Current().screenHeight = height;
}

}  // namespace engine
