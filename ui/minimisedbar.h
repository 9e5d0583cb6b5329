// The caption bar of a minimised window (ui/minimisedbar.cpp).
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <optional>

namespace ui {

class FormWindow;

// A minimised window without a task bar entry of its own: a caption bar
// 160 pixels wide, in a raised frame, at the lower left of the work area (a
// bar's width further right where it would cover the login window's corner
// door),
// with the window's icon, its caption and the restore, maximise (greyed) and
// close boxes. A click on it, anywhere but on the close box and the greyed
// one, gives the window back at its place; its close box closes the window
// as the window's own would (ui/minimisedbar.cpp).
class MinimisedBar : public QWidget {
public:
    explicit MinimisedBar(FormWindow* window);
    static constexpr int kWidth = 160;
    QRect CloseBoxRect() const;
    QRect MaxBoxRect() const;
    QRect RestoreBoxRect() const;
    // At the lower left of the work area, or as many bars' widths further
    // right as keep it clear of `avoid` (a point on the screen that a window
    // keeps within the pointer's reach).
    void ShowAtCorner(std::optional<QPoint> avoid);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    enum Hit { None, Bar, Restore, Close };
    Hit HitAt(const QPoint& p) const;
    FormWindow* window_;
    Hit pressed_ = None;
    bool down_ = false;
    bool nativeReady_ = false;
};

}  // namespace ui
