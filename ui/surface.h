// The surface of a container's graphic controls (ui/surface.cpp).
#pragma once

#include <QPoint>
#include <QWidget>

namespace ui {

class TContainer;
class TGraphicControl;

// Paints a container's graphic controls in creation order and routes the
// mouse to the topmost visible one under the pointer (ui/surface.cpp). A
// press captures that control until every button is up: its release goes to
// it even when the pointer has left it or it was hidden meanwhile; a click
// (left press and release inside the control) comes before the mouse-up.
class Surface : public QWidget {
public:
    Surface(TContainer* owner, QWidget* parent, bool fillBackground);
    TGraphicControl* ControlAt(const QPoint& p) const;
    void ReleaseCapture() { captured_ = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void Press(QMouseEvent* e, bool doubleClick);
    TContainer* owner_;
    bool fill_;
    TGraphicControl* captured_ = nullptr;
    bool clickCandidate_ = false;
};

}  // namespace ui
