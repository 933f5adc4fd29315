#pragma once

#include <QTableWidget>

class VYRDocument;

// The program table of the programs tab: a name column 400 pixels wide and an options column,
// no selection, no keyboard focus, not editable. A name filter hides the rows whose name does
// not contain its text; the document is not touched by it.
class VYRProgramTable : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { NameColumn = 0, OptionsColumn = 1 };

    explicit VYRProgramTable(QWidget* parent);

    // One row per program of the document, in its order; items are reused.
    void showPrograms(const VYRDocument& document);
    // The name in a row, or an empty string outside the table.
    QString nameAt(int row) const;
    // The row showing a name, or -1.
    int rowOf(const QString& name) const;
    void paintRow(int row, Qt::GlobalColor colour);

    // Case-insensitive; an empty text shows every row.
    void setNameFilter(const QString& text);
    QString nameFilter() const { return m_nameFilter; }
    // The first shown row from `row` on, else the last shown row before it; -1 when none shows.
    int shownRowFrom(int row) const;

private:
    void applyNameFilter();

    QString m_nameFilter;
};
