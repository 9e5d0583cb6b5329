// Compiled with the include paths and definitions of a layer above the window
// layer, this must not build, and only for want of QtCore's headers: neither
// Qt's definitions nor its most basic header reach the windows.
#if defined(QT_CORE_LIB)
#error "Qt's definitions reach this layer (QT_CORE_LIB)"
#endif
#include <QString>
