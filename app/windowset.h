// The window set: the thirteen windows, created once in a fixed order.
#pragma once

namespace app {

// Creates Form1..Form13 in order; Form1 becomes the main window. Each window's
// create handler runs when it is made, while only the earlier windows exist.
void CreateWindowSet();

}  // namespace app
