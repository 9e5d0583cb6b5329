// The platform start-up and end (ui/platform.cpp).
#pragma once

namespace ui {

// The platform start-up (ui/platform.cpp): the platform choice, the signals
// and Qt's message handler before Qt opens the display; the display checks
// and the X11 settings once it has; and the application object going away.
// EndIfDisplayLost: when the X server has gone, one line and status 1 at once.
void BeforeQtStarts();
void AfterQtStarted();
void PlatformEnds();
void EndIfDisplayLost();

}  // namespace ui
