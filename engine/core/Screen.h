#pragma once
// Size of the screen in pixels; the shell sets it from the window's drawable size.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static constexpr int REFERENCE_WIDTH = 720;
    static constexpr int REFERENCE_HEIGHT = 1280;
};

}  // namespace engine
