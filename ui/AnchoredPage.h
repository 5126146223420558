#pragma once

#include "ui/EdgeAnchors.h"

#include <QPointer>
#include <QWidget>

#include <vector>

// A tab page whose controls are placed by frames in window coordinates (the
// coordinates of the widget that fills the window) and follow the window's
// edges they are locked to.
class AnchoredPage : public QWidget {
    Q_OBJECT
public:
    AnchoredPage(QWidget* windowArea, QSize designWindowSize);

    // Puts the control on this page with its frame for the design window size.
    void place(QWidget* control, const QRect& designFrame, EdgeLocks locks = {});

    // The control's frame in window coordinates for the current window size.
    QRect frame(const QWidget* control) const;
    // Gives the control a new frame for the current window size.
    void setFrame(QWidget* control, const QRect& frame);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Placement {
        QPointer<QWidget> control;
        QRect reference;
        QSize referenceWindow;
        EdgeLocks locks;
    };

    QSize windowSize() const;
    const Placement* find(const QWidget* control) const;
    Placement* find(const QWidget* control);
    QRect frameNow(const Placement& placement) const;
    void apply(const Placement& placement);
    void applyAll();

    QWidget* windowArea_;
    QSize designWindowSize_;
    std::vector<Placement> placements_;
};
