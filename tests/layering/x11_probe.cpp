// Compiled with the include paths of a layer above the window layer, this must
// not build: the layer's own headers (here its requests to the X server) are
// out of the windows' reach; they have the public headers of ui/ui.h alone.
#include "ui/x11.h"
