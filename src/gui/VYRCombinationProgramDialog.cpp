/*
 * Edits a combination program: a name plus a table of member programs, one per row, picked through
 * a delegate from the document's non-combination programs. Confirming checks the name and every
 * row, then writes the input into the program, then checks entry count and total duration. Any
 * refusal puts the backed-up program back, so the program stays changed only when the dialog is
 * accepted.
 */
#include "gui/VYRCombinationProgramDialog.h"

#include "gui/VYRProgramDelegate.h"
#include "programs/VYRCombinationProgram.h"
#include "programs/VYRDocument.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

VYRCombinationProgramDialog::VYRCombinationProgramDialog(QWidget* parent, VYRDocument* document,
                                                         std::shared_ptr<VYRCombinationProgram> program,
                                                         int mode)
    : VYRAbstractProgramDialog(parent, document, mode)
    , m_pProgram(std::move(program))
{
    Q_ASSERT(m_pProgram);
    setWindowTitle(tr("Define combination"));

    const QStringList candidates = memberCandidates(*document);
    // The first candidate fills new rows; with no candidates this is an empty name.
    m_defaultMemberName = candidates.value(0);

    createNameEdit(m_pProgram->getName());
    createCountSpinBox(m_pProgram->getParts().size());

    auto* pForm = new QFormLayout;
    pForm->addRow(tr("Program name"), nameEdit());
    pForm->addRow(tr("Number of programs"), countSpinBox());

    createTable({tr("Program")});
    table()->setColumnWidth(0, 380);
    table()->setMinimumWidth(400);
    table()->setItemDelegateForColumn(0, new VYRProgramDelegate(candidates, table()));
    fillTable();
    followCount(&VYRCombinationProgramDialog::onProgramCountChanged);

    QHBoxLayout* pButtons = createButtonRow();
    connect(confirmButton(), &QPushButton::clicked, this, &VYRCombinationProgramDialog::onCreateClicked);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(table());
    pLayout->addLayout(pButtons);
}

QStringList VYRCombinationProgramDialog::memberCandidates(const VYRDocument& document)
{
    QStringList names;
    const VYRDocument::ProgramMap& programs = document.getPrograms();
    for (auto it = programs.constBegin(); it != programs.constEnd(); ++it) {
        if (!it.value()->isCombination())
            names.append(it.key());
    }
    return names;
}

void VYRCombinationProgramDialog::fillTable()
{
    for (const auto& pPart : m_pProgram->getParts())
        appendRow({pPart->getName()});
}

void VYRCombinationProgramDialog::onProgramCountChanged(int count)
{
    // Rows added by raising the count start with the default member.
    resizeTable(count, {m_defaultMemberName});
}

bool VYRCombinationProgramDialog::acceptMembers()
{
    for (int row = 0; row < table()->rowCount(); ++row) {
        if (!document()->containsProgram(cellText(row, 0))) {
            // Rows are counted from 1 for the operator, so the row at index 2 reads "Row 3".
            refuse(tr("Unknown program"),
                   tr("Row %1 names no program of the list.\nPlease, choose a program for every row.")
                       .arg(row + 1));
            return false;
        }
    }
    return true;
}

void VYRCombinationProgramDialog::takeOverInput(const QString& name)
{
    m_pProgram->setName(name);
    // The old parts are dropped first, so the members match the table's rows in order.
    m_pProgram->clearParts();
    for (int row = 0; row < table()->rowCount(); ++row)
        m_pProgram->addPart(document()->getProgram(cellText(row, 0)));
}

void VYRCombinationProgramDialog::onCreateClicked()
{
    // A copy taken before anything changes. The entry and duration limits can only be checked
    // after takeOverInput has rewritten the program.
    const VYRCombinationProgram backup(*m_pProgram);
    auto restore = [this, &backup] { *m_pProgram = backup; };

    const QString name = nameEdit()->text();
    if (!acceptName(name) || !acceptMembers()) {
        restore();
        return;
    }
    takeOverInput(name);
    // Only more than the limit is refused: 100 entries pass, 101 do not.
    if (m_pProgram->getEntries().size() > MaximumEntries) {
        refuse(tr("Program entry count error"),
               tr("The resulting number of frequency entries exceeds 100.\nPlease, reduce the number of "
                  "programs."));
        restore();
        return;
    }
    if (m_pProgram->getTotalDuration() > MaximumDuration) {
        refuseDuration();
        restore();
        return;
    }
    accept();
}
