// Compiled with the include paths of a layer above the window layer, this must
// not build: only ui/ sees Qt's widgets.
#include <QLabel>
