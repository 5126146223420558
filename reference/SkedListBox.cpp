#include "reference/SkedListBox.h"

#include "reference/SkedList.h"

#include <QHeaderView>
#include <QScrollBar>

SkedListBox::SkedListBox(int columns, QWidget* parent) : QTableWidget(0, columns, parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    setDragEnabled(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void SkedListBox::setHeading(int column, const QString& heading) {
    setHorizontalHeaderItem(column, new QTableWidgetItem(heading));
}

void SkedListBox::setColumnWidths(const QString& layout) {
    widthLayout_ = layout;
    applyColumnWidths();
}

void SkedListBox::applyColumnWidths() {
    if (widthLayout_.isEmpty())
        return;
    const std::vector<int> widths = resolveColumnWidths(widthLayout_, viewport()->width());
    for (int column = 0; column < columnCount() && column < int(widths.size()); ++column) {
        setColumnHidden(column, widths[column] == 0);
        if (widths[column] > 0)
            setColumnWidth(column, widths[column]);
    }
}

void SkedListBox::removeAllRows() { setRowCount(0); }

void SkedListBox::addRow(const QString& firstCell) {
    const int row = rowCount();
    insertRow(row);
    setCell(row, 0, firstCell);
}

void SkedListBox::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    setItem(row, column, new QTableWidgetItem(text));
}

QString SkedListBox::cell(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it == nullptr ? QString() : it->text();
}

int SkedListBox::selectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void SkedListBox::setSelectedRow(int row) {
    clearSelection();
    if (row >= 0 && row < rowCount())
        selectRow(row);
}

int SkedListBox::scrollPosition() const { return verticalScrollBar()->value(); }

void SkedListBox::setScrollPosition(int row) {
    updateGeometries();  // the scroll range follows rows added since the last layout
    verticalScrollBar()->setValue(row);
}

int SkedListBox::defaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void SkedListBox::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    applyColumnWidths();
}
