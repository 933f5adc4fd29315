/*
 * Provides the pieces both program dialogs build themselves from: the name field with its
 * validator, the row-count spin box, the table and the button row, all parented to the dialog. It
 * also covers row resizing, cell reading and the refusal message boxes. The create functions fill
 * the member pointers the getters return, so a getter stays null until its create function has
 * run.
 */
#include "gui/VYRAbstractProgramDialog.h"

#include "gui/VYRCombinationProgramDialog.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRProgramNameValidator.h"
#include "gui/VYRSimpleProgramDialog.h"
#include "programs/VYRCombinationProgram.h"
#include "programs/VYRDocument.h"
#include "programs/VYRSimpleProgram.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

VYRAbstractProgramDialog::VYRAbstractProgramDialog(QWidget* parent, VYRDocument* document, int mode)
    : QDialog(parent)
    , m_pDocument(document)
    , m_mode(mode)
{
    // qt_assert is called directly rather than through Q_ASSERT, so any other mode stops the
    // program in release builds too.
    if (mode != CreateMode && mode != EditMode)
        qt_assert("0", __FILE__, __LINE__);
}

void VYRAbstractProgramDialog::installEditDialogFactories()
{
    // Each program kind opens its edit dialog through these lambdas, always in EditMode, with the
    // given parent as the dialog's Qt parent.
    VYRSimpleProgram::setEditDialogFactory(
        [](QWidget* parent, VYRDocument* document, const std::shared_ptr<VYRSimpleProgram>& program) {
            return new VYRSimpleProgramDialog(parent, document, program, EditMode);
        });
    VYRCombinationProgram::setEditDialogFactory(
        [](QWidget* parent, VYRDocument* document, const std::shared_ptr<VYRCombinationProgram>& program) {
            return new VYRCombinationProgramDialog(parent, document, program, EditMode);
        });
}

void VYRAbstractProgramDialog::createNameEdit(const QString& name)
{
    m_pNameEdit = new QLineEdit(this);
    // The validator is a child of the line edit and is deleted with it.
    m_pNameEdit->setValidator(new VYRProgramNameValidator(m_pNameEdit));
    m_pNameEdit->setText(name);
}

void VYRAbstractProgramDialog::createCountSpinBox(int count)
{
    m_pCountSpinBox = new QSpinBox(this);
    // A program longer than MaximumRows widens the range: 150 rows give 1 to 150, while 20 rows
    // give 1 to 100.
    m_pCountSpinBox->setRange(1, qMax(int(MaximumRows), count));
    m_pCountSpinBox->setValue(count);
}

void VYRAbstractProgramDialog::createTable(const QStringList& headers)
{
    m_pTable = new QTableWidget(0, headers.size(), this);
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->verticalHeader()->setVisible(false);
}

QHBoxLayout* VYRAbstractProgramDialog::createButtonRow()
{
    auto* pCancelButton = new QPushButton(tr("Cancel"), this);
    connect(pCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    m_pConfirmButton = new QPushButton(m_mode == CreateMode ? tr("Create") : tr("Ok"), this);
    // The confirm button is only made the default here, so Enter presses it. Connecting its click
    // is left to each dialog, while Cancel already rejects.
    m_pConfirmButton->setDefault(true);

    auto* pRow = new QHBoxLayout;
    pRow->addStretch();
    pRow->addWidget(pCancelButton);
    pRow->addWidget(m_pConfirmButton);
    // The row has no parent, so the caller must add it to a layout.
    return pRow;
}

void VYRAbstractProgramDialog::resizeTable(int count, const QStringList& texts)
{
    // Shrinking drops rows from the end, so the first rows keep their contents.
    while (m_pTable->rowCount() > count)
        m_pTable->removeRow(m_pTable->rowCount() - 1);
    while (m_pTable->rowCount() < count)
        appendRow(texts);
}

void VYRAbstractProgramDialog::appendRow(const QStringList& texts)
{
    const int row = m_pTable->rowCount();
    m_pTable->insertRow(row);
    // With fewer texts than columns, the remaining cells stay without an item, and cellText()
    // reads them as empty.
    for (int column = 0; column < texts.size(); ++column)
        m_pTable->setItem(row, column, new QTableWidgetItem(texts.at(column)));
}

QString VYRAbstractProgramDialog::cellText(int row, int column) const
{
    const QTableWidgetItem* pItem = m_pTable->item(row, column);
    return pItem ? pItem->text() : QString();
}

bool VYRAbstractProgramDialog::acceptName(const QString& name)
{
    if (name.isEmpty()) {
        refuse(tr("No name"), tr("No program was specified.\nPlease, specify a program name."));
        return false;
    }
    // In edit mode the program was taken out of the document, so its own name is free.
    if (m_pDocument->containsProgram(name)) {
        refuse(tr("Duplicate name"),
               tr("The program \"%1\" already exists.\nPlease, use a different name.").arg(name));
        return false;
    }
    return true;
}

void VYRAbstractProgramDialog::refuseDuration()
{
    // Only shows the message; the caller compares the duration with MaximumDuration, 32400
    // seconds.
    refuse(tr("Program duration error"),
           tr("The program duration is longer than 9 hours.\nPlease, reduce the duration."));
}

void VYRAbstractProgramDialog::refuse(const QString& title, const QString& text)
{
    VYRMessageBox::critical(this, title, text);
}
