/*
 * Three icon buttons add, edit and delete programs of the document given at construction, acting
 * on the name last passed to setCurrentProgram. Each action first asks VYRBatchGuard whether
 * changing programs is refused now, and stops if so. Adding runs the type choice and then a
 * type-specific dialog in create mode, storing the program only on acceptance. Editing takes the
 * program out of the document while its dialog runs and puts it back whatever the outcome. Changes
 * are announced through programStored or programRemoved plus a status message.
 */
#include "gui/VYRProgramEditBox.h"

#include "gui/VYRAbstractProgramDialog.h"
#include "gui/VYRBatchGuard.h"
#include "gui/VYRCombinationProgramDialog.h"
#include "gui/VYRIconButton.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRProgramCreateDialog.h"
#include "gui/VYRSimpleProgramDialog.h"
#include "programs/VYRCombinationProgram.h"
#include "programs/VYRDocument.h"
#include "programs/VYRSimpleProgram.h"

#include <QGridLayout>

VYRProgramEditBox::VYRProgramEditBox(QWidget* parent, VYRDocument* document)
    : QGroupBox(tr("Custom treatments"), parent)
    , m_pDocument(document)
{
    // Every slot uses the document without a further check, so it must not be null.
    Q_ASSERT(m_pDocument);
    using Box = VYRProgramEditBox;
    m_pAddButton = VYRIconButton::create(this, QStringLiteral(":/add.png"), tr("Add"), QString(), this,
                                         &Box::onAddProgramClicked);
    m_pEditButton = VYRIconButton::create(this, QStringLiteral(":/edit.png"), tr("Edit"), QString(), this,
                                          &Box::onEditProgramClicked);
    m_pDeleteButton = VYRIconButton::create(this, QStringLiteral(":/delete.png"), tr("Delete"), QString(),
                                            this, &Box::onRemoveProgramClicked);
    // Must come after the buttons exist, since it enables them; the empty name leaves Edit and
    // Delete disabled until a row is current.
    setCurrentProgram(QString());
    // In two rows, with tight margins: the column beside the table stays narrow enough for the
    // window's 850 pixels.
    auto* pButtons = new QGridLayout(this);
    pButtons->setContentsMargins(Margin, Margin, Margin, Margin);
    pButtons->setHorizontalSpacing(Spacing);
    pButtons->addWidget(m_pAddButton, 0, 0);
    pButtons->addWidget(m_pEditButton, 0, 1);
    // Delete spans both columns of the second row.
    pButtons->addWidget(m_pDeleteButton, 1, 0, 1, 2);
}

void VYRProgramEditBox::setCurrentProgram(const QString& name)
{
    m_currentName = name;
    // Nothing to edit or delete without a current row.
    m_pEditButton->setEnabled(!name.isEmpty());
    m_pDeleteButton->setEnabled(!name.isEmpty());
}

std::shared_ptr<VYRIProgram> VYRProgramEditBox::runCreateDialogs()
{
    VYRProgramCreateDialog createDialog(this);
    // Cancelling the type choice creates nothing and returns null.
    if (createDialog.exec() != QDialog::Accepted)
        return nullptr;
    std::shared_ptr<VYRIProgram> pProgram;
    std::unique_ptr<QDialog> pDialog;
    if (createDialog.getData().programType() == VYRProgramCreateData::Combination) {
        auto pCombination = std::make_shared<VYRCombinationProgram>(tr("My program"));
        const QStringList candidates = VYRCombinationProgramDialog::memberCandidates(*m_pDocument);
        // A new combination starts with the first candidate as its only part, or with no part when
        // the document offers none.
        if (!candidates.isEmpty())
            pCombination->addPart(m_pDocument->getProgram(candidates.first()));
        pDialog = std::make_unique<VYRCombinationProgramDialog>(this, m_pDocument, pCombination,
                                                                VYRAbstractProgramDialog::CreateMode);
        pProgram = pCombination;
    } else {
        auto pSimple = std::make_shared<VYRSimpleProgram>(tr("My program"));
        // A new frequency table starts with one entry before the dialog shows it.
        pSimple->addEntry(100.0, 180);
        pDialog = std::make_unique<VYRSimpleProgramDialog>(this, m_pDocument, pSimple,
                                                           VYRAbstractProgramDialog::CreateMode);
        pProgram = pSimple;
    }
    // Either dialog is run through its QDialog base; on rejection null is returned and the new
    // program is dropped with the last reference.
    return pDialog->exec() == QDialog::Accepted ? pProgram : nullptr;
}

void VYRProgramEditBox::onAddProgramClicked()
{
    if (VYRBatchGuard::refuse(this, tr("Changing programs")))
        return;
    const std::shared_ptr<VYRIProgram> pProgram = runCreateDialogs();
    if (!pProgram)
        return;
    // Only an accepted program reaches the document, and the name announced is the one it carries
    // after the dialog.
    m_pDocument->addProgram(pProgram);
    emit programStored(pProgram->getName());
    emit statusMessage(tr("Program \"%1\" added").arg(pProgram->getName()));
}

void VYRProgramEditBox::onEditProgramClicked()
{
    if (VYRBatchGuard::refuse(this, tr("Changing programs")))
        return;
    const QString name = m_currentName;
    // A stale name that is no longer in the document is ignored.
    if (name.isEmpty() || !m_pDocument->containsProgram(name))
        return;
    const std::shared_ptr<VYRIProgram> pProgram = m_pDocument->getProgram(name);
    // Out of the document while edited, so that keeping the name is no duplicate.
    m_pDocument->removeProgram(name);
    std::unique_ptr<QDialog> pDialog(pProgram->createEditDialog(this, m_pDocument, pProgram));
    // A null dialog from createEditDialog counts as rejected, and the program is still put back.
    const bool accepted = pDialog && pDialog->exec() == QDialog::Accepted;
    // The dialog is destroyed before the program returns to the document.
    pDialog.reset();
    // Re-added even on cancel, so editing never loses a program; it goes back under whatever name
    // it carries now.
    m_pDocument->addProgram(pProgram);
    if (accepted) {
        emit programStored(pProgram->getName());
        emit statusMessage(tr("Program \"%1\" changed").arg(pProgram->getName()));
    }
}

void VYRProgramEditBox::onRemoveProgramClicked()
{
    if (VYRBatchGuard::refuse(this, tr("Changing programs")))
        return;
    const QString name = m_currentName;
    if (name.isEmpty())
        return;
    // A name that is not in the document skips the question but still emits programRemoved and the
    // status message.
    if (m_pDocument->containsProgram(name)) {
        // Feeds the confirmation text: a program with 3 entries reads "with its 3 entries".
        const int entries = m_pDocument->getProgram(name)->getEntries().size();
        if (!VYRMessageBox::question(
                this, tr("Delete"),
                tr("Delete the program \"%1\" with its %2 entries?\nThis cannot be undone.")
                    .arg(name)
                    .arg(entries)))
            return;
        m_pDocument->removeProgram(name);
    }
    emit programRemoved(name);
    emit statusMessage(tr("Program \"%1\" deleted").arg(name));
}
