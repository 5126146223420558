#include "ui/AnchoredPage.h"

#include <algorithm>
#include <utility>

AnchoredPage::AnchoredPage(QWidget* windowArea, QSize designWindowSize)
    : windowArea_(windowArea), designWindowSize_(designWindowSize) {}

void AnchoredPage::place(QWidget* control, const QRect& designFrame, EdgeLocks locks) {
    control->setParent(this);
    placements_.push_back({control, designFrame, designWindowSize_, locks});
    apply(placements_.back());
}

QRect AnchoredPage::frame(const QWidget* control) const {
    const Placement* placement = find(control);
    return placement == nullptr ? QRect() : frameNow(*placement);
}

void AnchoredPage::setFrame(QWidget* control, const QRect& frame) {
    Placement* placement = find(control);
    if (placement == nullptr)
        return;
    placement->reference = frame;
    placement->referenceWindow = windowSize();
    apply(*placement);
}

void AnchoredPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyAll();
}

void AnchoredPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyAll();
}

// The window area's size once it has been given one, else the design size.
QSize AnchoredPage::windowSize() const {
    return windowArea_->testAttribute(Qt::WA_Resized) ? windowArea_->size() : designWindowSize_;
}

const AnchoredPage::Placement* AnchoredPage::find(const QWidget* control) const {
    const auto it = std::find_if(placements_.begin(), placements_.end(),
                                 [control](const Placement& p) { return p.control == control; });
    return it == placements_.end() ? nullptr : &*it;
}

AnchoredPage::Placement* AnchoredPage::find(const QWidget* control) {
    return const_cast<Placement*>(std::as_const(*this).find(control));
}

// The placement's frame for the window area's present size.
QRect AnchoredPage::frameNow(const Placement& placement) const {
    return anchoredFrame(placement.reference, placement.referenceWindow, windowSize(), placement.locks);
}

void AnchoredPage::apply(const Placement& placement) {
    if (placement.control.isNull())
        return;
    QPoint pageOrigin;  // where this page stands in the window area, once it has been put there
    for (const QWidget* w = this; w != nullptr && w != windowArea_; w = w->parentWidget())
        pageOrigin += w->pos();
    placement.control->setGeometry(frameNow(placement).translated(-pageOrigin));
}

void AnchoredPage::applyAll() {
    for (const Placement& placement : placements_)
        apply(placement);
}
