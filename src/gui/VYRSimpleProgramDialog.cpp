/*
 * Builds the frequency-table dialog around a shared simple program: the name, three flag check
 * boxes and the entry count sit in a form, and the entries fill a three-column table whose editors
 * limit the values. The table follows the count spin box, and added rows start at 100.00 Hz, 3 min
 * 0 s. On confirm the input is written into the program; if the name is refused or the total
 * duration is too long, the program is put back from a copy taken first, so only an accepted
 * dialog leaves it changed.
 */
#include "gui/VYRSimpleProgramDialog.h"

#include "gui/VYRFrequencyDelegate.h"
#include "gui/VYRSpinBoxDelegate.h"
#include "programs/VYRSimpleProgram.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Cell texts for each added row: frequency, minutes, seconds.
const QStringList s_newRow = {QStringLiteral("100.00"), QStringLiteral("3"), QStringLiteral("0")};

// Checked when the bit `flag` is set in `flags`.
QCheckBox* flagCheckBox(QWidget* parent, qint32 flags, qint32 flag)
{
    auto* pCheckBox = new QCheckBox(parent);
    pCheckBox->setChecked((flags & flag) != 0);
    return pCheckBox;
}
} // namespace

VYRSimpleProgramDialog::VYRSimpleProgramDialog(QWidget* parent, VYRDocument* document,
                                               std::shared_ptr<VYRSimpleProgram> program, int mode)
    : VYRAbstractProgramDialog(parent, document, mode)
    , m_pProgram(std::move(program))
{
    Q_ASSERT(m_pProgram);
    setWindowTitle(tr("Define frequency table"));

    const qint32 flags = m_pProgram->getFlags();
    createNameEdit(m_pProgram->getName());
    m_pBipolarCheckBox = flagCheckBox(this, flags, VYRIProgram::Bipolar);
    m_pModulatedCheckBox = flagCheckBox(this, flags, VYRIProgram::Modulated);
    m_pDwellCheckBox = flagCheckBox(this, flags, VYRIProgram::Dwell);
    createCountSpinBox(m_pProgram->getEntryCount());

    auto* pForm = new QFormLayout;
    pForm->addRow(tr("Program name"), nameEdit());
    pForm->addRow(tr("Bipolar output"), m_pBipolarCheckBox);
    pForm->addRow(tr("5 Hz modulated"), m_pModulatedCheckBox);
    pForm->addRow(tr("Dwell frequency"), m_pDwellCheckBox);
    pForm->addRow(tr("Number of frequencies"), countSpinBox());

    createTable({tr("Frequency [Hz]"), tr("minutes"), tr("seconds")});
    table()->setColumnWidth(FrequencyColumn, 160);
    table()->setColumnWidth(MinutesColumn, 100);
    table()->setColumnWidth(SecondsColumn, 100);
    table()->setMinimumWidth(400);
    table()->setItemDelegateForColumn(FrequencyColumn, new VYRFrequencyDelegate(table()));
    // Minutes run from 0 to 100 and seconds from 0 to 59, so an entry typed in the table lasts at
    // most 100 min 59 s.
    table()->setItemDelegateForColumn(MinutesColumn, new VYRSpinBoxDelegate(0, 100, table()));
    table()->setItemDelegateForColumn(SecondsColumn, new VYRSpinBoxDelegate(0, 59, table()));
    fillTable();
    followCount(&VYRSimpleProgramDialog::onFrequencyCountChanged);

    QHBoxLayout* pButtons = createButtonRow();
    connect(confirmButton(), &QPushButton::clicked, this, &VYRSimpleProgramDialog::onCreateClicked);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(table());
    pLayout->addLayout(pButtons);
}

void VYRSimpleProgramDialog::fillTable()
{
    for (const VYRIProgram::Entry& entry : m_pProgram->getEntries()) {
        // Durations are in seconds and are split for the two columns: 185 s gives "3" and "5"; the
        // frequency is shown with two decimals.
        appendRow({QString::number(entry.frequency, 'f', 2), QString::number(entry.duration / 60),
                   QString::number(entry.duration % 60)});
    }
}

void VYRSimpleProgramDialog::onFrequencyCountChanged(int count)
{
    resizeTable(count, s_newRow);
}

qint32 VYRSimpleProgramDialog::chosenFlags() const
{
    qint32 flags = 0;
    if (m_pBipolarCheckBox->isChecked())
        flags |= VYRIProgram::Bipolar;
    if (m_pModulatedCheckBox->isChecked())
        flags |= VYRIProgram::Modulated;
    if (m_pDwellCheckBox->isChecked())
        flags |= VYRIProgram::Dwell;
    return flags;
}

void VYRSimpleProgramDialog::takeOverInput(const QString& name)
{
    m_pProgram->setName(name);
    m_pProgram->setFlags(chosenFlags());
    m_pProgram->clearEntries();
    for (int row = 0; row < table()->rowCount(); ++row) {
        // Minutes are multiplied in 64 bits before narrowing: 3 minutes and 5 seconds give 185.
        const qint64 duration =
            qint64(cellText(row, MinutesColumn).toInt()) * 60 + cellText(row, SecondsColumn).toInt();
        m_pProgram->addEntry(cellText(row, FrequencyColumn).toDouble(), qint32(duration));
    }
}

void VYRSimpleProgramDialog::onCreateClicked()
{
    // The model's copy leaves the flags out, so they are kept beside it.
    const VYRSimpleProgram backup(*m_pProgram);
    const qint32 backupFlags = m_pProgram->getFlags();
    // Used on both refusal paths: the copy is assigned back and its flags are set again.
    auto restore = [this, &backup, backupFlags] {
        *m_pProgram = backup;
        m_pProgram->setFlags(backupFlags);
    };

    const QString name = nameEdit()->text();
    if (!acceptName(name)) {
        restore();
        return;
    }
    // The input has to be taken over before the check, because the total duration is computed by
    // the program from its entries.
    takeOverInput(name);
    // When the total is too long, the operator is told and the program is restored; the dialog
    // stays open.
    if (m_pProgram->getTotalDuration() > MaximumDuration) {
        refuseDuration();
        restore();
        return;
    }
    accept();
}
