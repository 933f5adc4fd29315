/*
 * Runs the list actions of the programs tab against the shared document. Each load is read into a
 * scratch document first, so a file that fails to load leaves the document as it was; for a
 * replacing load, lostBy compares the current programs with the scratch ones and confirmReplace
 * asks only when something would go. Clearing and loading first pass through VYRBatchGuard::refuse
 * and stop when it refuses, while saving and the settings dialog do not. Every change of the
 * programs emits programsChanged, each finished action a statusMessage, and m_unsaved records
 * whether the list still matches a file.
 */
#include "gui/VYRProgramListBar.h"

#include "gui/VYRBatchGuard.h"
#include "gui/VYRIconButton.h"
#include "gui/VYRLanguageDialog.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRSaveDialog.h"
#include "programs/VYRDocument.h"
#include "programs/VYRIProgram.h"
#include "toolkit/UIFileDialog.h"

#include <QDir>
#include <QGridLayout>

namespace {
// Passed as the dialog name to both the open and the save dialog of lists.
const QString s_listDialogName = QStringLiteral("progs");

// Equal only when name, flags and the whole entry list match; the same name with one entry changed
// counts as a different program.
bool sameProgram(const VYRIProgram& one, const VYRIProgram& other)
{
    return one.getName() == other.getName() && one.getFlags() == other.getFlags() &&
           one.getEntries() == other.getEntries();
}
} // namespace

VYRProgramListBar::VYRProgramListBar(QWidget* parent, VYRDocument* document)
    : QWidget(parent)
    , m_pDocument(document)
{
    Q_ASSERT(m_pDocument);
    using Bar = VYRProgramListBar;
    m_buttons = {
        VYRIconButton::create(this, QStringLiteral(":/settings.png"), tr("Options"), QString(), this,
                              &Bar::onChangeSettingsClicked),
        VYRIconButton::create(this, QStringLiteral(":/broom.png"), tr("Clear list"), tr("Clear table."), this,
                              &Bar::onClearClicked),
        VYRIconButton::create(this, QStringLiteral(":/openbuiltin.png"), tr("Extended list"),
                              tr("Load extended list of treatments."), this, &Bar::onOpenExtendedClicked),
        VYRIconButton::create(this, QStringLiteral(":/openbuiltin.png"), tr("Standard list"),
                              tr("Load standard list of treatments."), this, &Bar::onOpenBasicClicked),
        VYRIconButton::create(this, QStringLiteral(":/open.png"), tr("Import list"),
                              tr("Load frequency table from an external file."), this,
                              &Bar::onOpenExternalClicked),
        VYRIconButton::create(this, QStringLiteral(":/save.png"), tr("Save to file"),
                              tr("Save frequency table to an external file."), this,
                              &Bar::onSaveExternalClicked),
    };
    // Two rows of three: in one row the six buttons alone would make the window wider than
    // its 850 pixels (in German by far).
    auto* pRows = new QGridLayout(this);
    pRows->setContentsMargins(0, 0, 0, 0);
    // Button i goes to row i / 3 and column i % 3: Options, Clear list and Extended list fill the
    // first row, Standard list, Import list and Save to file the second.
    for (int i = 0; i < m_buttons.size(); ++i)
        pRows->addWidget(m_buttons.at(i), i / ButtonsPerRow, i % ButtonsPerRow);
    // The empty column after the last button takes the spare width, so the buttons keep their size
    // at the left edge.
    pRows->setColumnStretch(ButtonsPerRow, 1);
}

void VYRProgramListBar::onChangeSettingsClicked()
{
    VYRLanguageDialog::run(this, m_pDocument->getSettings());
}

void VYRProgramListBar::onClearClicked()
{
    if (VYRBatchGuard::refuse(this, tr("Clearing the list")))
        return;
    const int count = m_pDocument->getProgramCount();
    // An empty list is cleared without a question; otherwise Cancel returns with every program
    // kept.
    if (count > 0 && !VYRMessageBox::question(
                         this, tr("Clear list"),
                         tr("Remove all %1 programs from the list?\nThis cannot be undone.").arg(count)))
        return;
    m_pDocument->clearPrograms();
    // Nothing is left to save once the list is empty.
    setUnsaved(false);
    emit programsChanged();
    emit statusMessage(tr("List cleared: %1 programs removed").arg(count));
}

// Counts by name: a program the replacement lacks, or holds with other flags or entries, counts
// once. With A, B and C in the document and a replacement holding A unchanged and B with another
// entry, the result is 2.
int VYRProgramListBar::lostBy(const VYRDocument& replacement) const
{
    int lost = 0;
    for (const auto& pProgram : m_pDocument->getPrograms()) {
        const QString name = pProgram->getName();
        if (!replacement.containsProgram(name) || !sameProgram(*pProgram, *replacement.getProgram(name)))
            ++lost;
    }
    return lost;
}

bool VYRProgramListBar::confirmReplace(const VYRDocument& replacement, const QString& source)
{
    const int lost = lostBy(replacement);
    // Nothing would be lost, so nothing is asked.
    if (lost == 0)
        return true;
    return VYRMessageBox::question(
        this, tr("Replace list"),
        tr("%1 replaces the list. %2 of its %3 programs are not in it and will be lost.\n"
           "Save them with \"Save to file\" first, or press Cancel to keep the list.")
            .arg(source)
            .arg(lost)
            .arg(m_pDocument->getProgramCount()));
}

void VYRProgramListBar::setUnsaved(bool unsaved)
{
    m_unsaved = unsaved;
}

void VYRProgramListBar::loadList(const QString& fileName, bool replace, const QString& source)
{
    // The document is touched only after this scratch copy has loaded and a replacement is
    // accepted.
    VYRDocument scratch;
    QString errors;
    QStringList lostLines;
    // Lines that give no program end up in lostLines and do not make the load fail.
    if (!scratch.loadListFile(fileName, errors, &lostLines)) {
        VYRMessageBox::critical(this, tr("Load error"), errors);
        return;
    }
    // Only a replacing load asks; adding goes straight to the merge.
    if (replace && !confirmReplace(scratch, source))
        return;
    // Clearing before the merge keeps the previous programs from staying beside the loaded ones.
    if (replace)
        m_pDocument->clearPrograms();
    m_pDocument->mergePrograms(scratch);
    // A replaced list is what its source holds; one added to is new.
    setUnsaved(!replace || !lostLines.isEmpty());
    emit programsChanged();
    // For an added list the last number is the document's own count after the merge; the warning
    // about left-out lines comes after this status message.
    emit statusMessage(replace ? tr("%1 loaded: %2 programs").arg(source).arg(scratch.getProgramCount())
                               : tr("%1 added: %2 programs, %3 in the list")
                                     .arg(source)
                                     .arg(scratch.getProgramCount())
                                     .arg(m_pDocument->getProgramCount()));
    // The good programs are kept; the lines that gave none are named, so that nothing is lost
    // unnoticed.
    if (!lostLines.isEmpty())
        VYRMessageBox::warning(this, tr("Load"),
                               tr("%1 programs were loaded. These lines of the list give no program and "
                                  "were left out:")
                                       .arg(scratch.getProgramCount()) +
                                   QLatin1Char('\n') + lostLines.join(QLatin1Char('\n')));
}

void VYRProgramListBar::loadResourceList(const QString& resource, const QString& source)
{
    if (VYRBatchGuard::refuse(this, tr("Loading a list")))
        return;
    // Built-in lists always replace the current one.
    loadList(resource, true, source);
}

void VYRProgramListBar::onOpenExtendedClicked()
{
    loadResourceList(QStringLiteral(":/extendedlist.txt"), tr("The extended list"));
}

void VYRProgramListBar::onOpenBasicClicked()
{
    loadResourceList(QStringLiteral(":/basiclist.txt"), tr("The standard list"));
}

void VYRProgramListBar::loadExternalList(bool replace)
{
    if (VYRBatchGuard::refuse(this, tr("Loading a list")))
        return;
    const QString fileName =
        UIFileDialog::getOpenFileName(this, s_listDialogName, tr("Load frequency table"), QString());
    // An empty file name ends the action with nothing loaded.
    if (fileName.isEmpty())
        return;
    // The path, with the platform's separators, names the list in the question and the status
    // message.
    loadList(fileName, replace, QDir::toNativeSeparators(fileName));
}

void VYRProgramListBar::onOpenExternalClicked()
{
    loadExternalList(true);
}

void VYRProgramListBar::onOpenAddExternalClicked()
{
    loadExternalList(false);
}

void VYRProgramListBar::onSaveExternalClicked()
{
    const QString fileName = VYRSaveDialog::getSaveFileName(
        this, s_listDialogName, tr("Save frequency table"), QString(),
        VYRSaveDialog::suggestedName({tr("programs"), VYRSaveDialog::datePart()}, QStringLiteral("txt")));
    if (fileName.isEmpty())
        return;
    QString errors;
    if (!m_pDocument->saveListFile(fileName, errors)) {
        VYRMessageBox::critical(this, tr("Save frequency table"), errors);
        return;
    }
    // The unsaved mark is cleared only after saveListFile succeeded; a failed save returns above
    // and keeps it.
    setUnsaved(false);
    emit statusMessage(tr("%1 programs saved to %2")
                           .arg(m_pDocument->getProgramCount())
                           .arg(QDir::toNativeSeparators(fileName)));
}
