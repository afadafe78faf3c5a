// The screen (window or headless frame) in pixels; origin at the bottom-left, as the
// touch and pointer positions of the game are given.
#pragma once

namespace dig {

class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    static void setSize(int w, int h);  // the window or --size; headless 1280x720
};

}  // namespace dig
