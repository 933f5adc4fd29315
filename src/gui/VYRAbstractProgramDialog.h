#pragma once

#include <QDialog>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class VYRDocument;

// What the frequency-table and the combination dialogs share: the mode and its confirm button,
// the validated name field, the row-count spin box over the table, and the checks and message
// boxes that refuse a program.
class VYRAbstractProgramDialog : public QDialog
{
    Q_OBJECT
public:
    enum Mode { CreateMode = 0, EditMode = 1 };

    // Both tables hold 1 to this many rows.
    static const int MaximumRows = 100;
    // Nine hours.
    static const int MaximumDuration = 32400;

    QLineEdit* nameEdit() const { return m_pNameEdit; }
    QSpinBox* countSpinBox() const { return m_pCountSpinBox; }
    QTableWidget* table() const { return m_pTable; }
    QPushButton* confirmButton() const { return m_pConfirmButton; }

    // Builds the edit dialogs of both program kinds for the programs themselves.
    static void installEditDialogFactories();

protected:
    // Any mode but create and edit is a programming error.
    VYRAbstractProgramDialog(QWidget* parent, VYRDocument* document, int mode);

    void createNameEdit(const QString& name);
    // Range 1 to MaximumRows; a program read from a list file may hold more, and then all of
    // them are shown rather than cut off unasked.
    void createCountSpinBox(int count);
    void createTable(const QStringList& headers);
    // Cancel and the confirm button ("Create" or "Ok"), right-aligned.
    QHBoxLayout* createButtonRow();
    // Once the table holds the program's rows: makes the rows match the spin box and connects
    // the spin box to `slot` for later changes.
    template <class Dialog> void followCount(void (Dialog::*slot)(int));

    // Removes rows from the end or appends rows holding `texts` until there are `count`.
    void resizeTable(int count, const QStringList& texts);
    void appendRow(const QStringList& texts);
    QString cellText(int row, int column) const;

    // Shows the message box for an empty or taken name; false when the name is refused.
    bool acceptName(const QString& name);
    void refuseDuration();
    void refuse(const QString& title, const QString& text);

    VYRDocument* document() const { return m_pDocument; }

private:
    VYRDocument* m_pDocument;
    int m_mode;
    QLineEdit* m_pNameEdit = nullptr;
    QSpinBox* m_pCountSpinBox = nullptr;
    QTableWidget* m_pTable = nullptr;
    QPushButton* m_pConfirmButton = nullptr;
};

#include <QSpinBox>

template <class Dialog> void VYRAbstractProgramDialog::followCount(void (Dialog::*slot)(int))
{
    Dialog* pDialog = static_cast<Dialog*>(this);
    (pDialog->*slot)(m_pCountSpinBox->value());
    connect(m_pCountSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), pDialog, slot);
}
