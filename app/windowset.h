// The window set: the thirteen windows, created once in a fixed order.
#pragma once

#include <functional>

namespace app {

// Creates Form1..Form13 in order; Form1 becomes the main window. Each window's
// create handler runs when it is made, while only the earlier windows exist.
// mainWindowMade, when given, runs as soon as Form1 is made, before Form2.
void CreateWindowSet(const std::function<void()>& mainWindowMade = {});

// The program's start: the window set made as above, with the login window
// shown and painted as soon as it is made and the twelve others made before
// any input is handed out; then, while the loop idles, every window is
// readied for its first show.
void StartWindowSet();

}  // namespace app
