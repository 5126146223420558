#include "ui/DesignControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>

namespace {

// The colour in the middle of the style's tab panel frame.
QColor tabPageColour(const QTabWidget& tabs) {
    QStyleOptionTabWidgetFrame option;
    option.initFrom(&tabs);
    option.rect = QRect(0, 0, 64, 64);
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(tabs.palette().color(QPalette::Window));
    QPainter painter(&image);
    tabs.style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, &tabs);
    painter.end();
    return image.pixelColor(option.rect.center());
}

}  // namespace

void fillWithTabPageBackground(QWidget& page, const QTabWidget& tabs) {
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, tabPageColour(tabs));
    page.setPalette(palette);
    page.setAutoFillBackground(true);
}

QLabel* newLabel(const QString& text, LabelBackground background, QColor textColour) {
    auto* label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColour);
    label->setPalette(palette);
    label->setAutoFillBackground(background == LabelBackground::Opaque);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void setTextColours(QWidget& control, const QColor& background, const QColor& text) {
    QPalette palette = control.palette();
    // The disabled colours stay the platform's, so a disabled control looks disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Text, text);
    }
    control.setPalette(palette);
}

QLineEdit* newTextField() {
    auto* field = new QLineEdit;
    setTextColours(*field, Qt::white, Qt::black);
    return field;
}

QCheckBox* newCheckBox(const QString& caption) { return new QCheckBox(caption); }

QComboBox* newPopupMenu(const QStringList& rows) {
    auto* popup = new QComboBox;
    popup->addItems(rows);
    return popup;
}
