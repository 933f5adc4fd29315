#include "gui/VYRProgramListBar.h"

#include "gui/VYRBatchGuard.h"
#include "gui/VYRIconButton.h"
#include "gui/VYRLanguageDialog.h"
#include "gui/VYRMessageBox.h"
#include "programs/VYRDocument.h"
#include "toolkit/UIFileDialog.h"

#include <QGridLayout>

namespace {
const QString s_listDialogName = QStringLiteral("progs");
}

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
    for (int i = 0; i < m_buttons.size(); ++i)
        pRows->addWidget(m_buttons.at(i), i / ButtonsPerRow, i % ButtonsPerRow);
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
    m_pDocument->clearPrograms();
    emit programsChanged();
}

void VYRProgramListBar::loadList(const QString& fileName, bool replace)
{
    VYRDocument scratch;
    QString errors;
    QStringList lostLines;
    if (!scratch.loadListFile(fileName, errors, &lostLines)) {
        VYRMessageBox::critical(this, tr("Load error"), errors);
        return;
    }
    if (replace)
        m_pDocument->clearPrograms();
    m_pDocument->mergePrograms(scratch);
    emit programsChanged();
    // The good programs are kept; the lines that gave none are named, so that nothing is lost
    // unnoticed.
    if (!lostLines.isEmpty())
        VYRMessageBox::warning(this, tr("Load"),
                               tr("%1 programs were loaded. These lines of the list give no program and "
                                  "were left out:")
                                       .arg(scratch.getProgramCount()) +
                                   QLatin1Char('\n') + lostLines.join(QLatin1Char('\n')));
}

void VYRProgramListBar::loadResourceList(const QString& resource)
{
    if (VYRBatchGuard::refuse(this, tr("Loading a list")))
        return;
    loadList(resource, true);
}

void VYRProgramListBar::onOpenExtendedClicked()
{
    loadResourceList(QStringLiteral(":/extendedlist.txt"));
}

void VYRProgramListBar::onOpenBasicClicked()
{
    loadResourceList(QStringLiteral(":/basiclist.txt"));
}

void VYRProgramListBar::loadExternalList(bool replace)
{
    if (VYRBatchGuard::refuse(this, tr("Loading a list")))
        return;
    const QString fileName =
        UIFileDialog::getOpenFileName(this, s_listDialogName, tr("Load frequency table"), QString());
    if (fileName.isEmpty())
        return;
    loadList(fileName, replace);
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
    const QString fileName =
        UIFileDialog::getSaveFileName(this, s_listDialogName, tr("Save frequency table"), QString());
    if (fileName.isEmpty())
        return;
    QString errors;
    if (!m_pDocument->saveListFile(fileName, errors))
        VYRMessageBox::critical(this, tr("Save frequency table"), errors);
}
