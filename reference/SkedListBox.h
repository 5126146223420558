#pragma once

#include <QTableWidget>

// A list box of text cells with a header row: one selected row at a time,
// columns sized by a width string ("55,50,*,0": points, equal shares of the
// rest, hidden), a scroll position counted in rows, no horizontal scrolling.
class SkedListBox : public QTableWidget {
    Q_OBJECT
public:
    explicit SkedListBox(int columns, QWidget* parent = nullptr);

    void setHeading(int column, const QString& heading);
    void setColumnWidths(const QString& layout);

    void removeAllRows();
    void addRow(const QString& firstCell);
    int lastAddedRow() const { return rowCount() - 1; }
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;

    int selectedRow() const;  // -1 when none
    void setSelectedRow(int row);
    int scrollPosition() const;  // index of the topmost row shown
    void setScrollPosition(int row);
    int defaultRowHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColumnWidths();

    QString widthLayout_;
};
