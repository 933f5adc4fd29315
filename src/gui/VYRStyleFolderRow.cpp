/*
 * Wraps a history line edit (a combo box) with a browse button and a label naming the firmware
 * major it serves. Besides the edit's own history, it adds items for folders remembered for the
 * same device descriptor under other firmware majors. Each of these items shows its generation and
 * keeps the bare folder in a user-data role, and choosing one puts that folder into the edit.
 * Browsing sets the edit text and emits folderChosen; remember adds to the history and rebuilds
 * the offers.
 */
#include "gui/VYRStyleFolderRow.h"

#include "styling/VYRSupportedPairs.h"
#include "toolkit/UIHistoryLineEdit.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {
// The folder an item of another generation stands for.
const int s_folderRole = Qt::UserRole + 1;
} // namespace

VYRStyleFolderRow::VYRStyleFolderRow(QWidget* parent, UIHistoryLineEdit* edit,
                                     const DeviceDescriptor& descriptor, int firmwareMajor)
    : QWidget(parent)
    , m_pEdit(edit)
    , m_descriptor(descriptor)
    , m_major(firmwareMajor)
{
    m_pBrowseButton = new QToolButton(this);
    m_pBrowseButton->setText(tr("Browse..."));
    m_pBrowseButton->setToolTip(tr("Choose the style folder"));
    m_pGenerationLabel = new QLabel(tr("firmware %1").arg(m_major), this);
    m_pGenerationLabel->setToolTip(
        tr("This folder is used for devices with major firmware version %1 only.").arg(m_major));
    // The edit gets the same tooltip as the label, so hovering either one explains the generation.
    m_pEdit->setToolTip(m_pGenerationLabel->toolTip());

    auto* pRow = new QHBoxLayout(this);
    pRow->setContentsMargins(0, 0, 0, 0);
    pRow->addWidget(m_pEdit, 1);
    pRow->addWidget(m_pBrowseButton);
    pRow->addWidget(m_pGenerationLabel);

    connect(m_pBrowseButton, &QToolButton::clicked, this, &VYRStyleFolderRow::onBrowseClicked);
    // activated fires when the user picks an item from the list, not when text is typed.
    connect(m_pEdit, QOverload<int>::of(&QComboBox::activated), this, &VYRStyleFolderRow::onActivated);
    offerOtherGenerations();
}

void VYRStyleFolderRow::offerOtherGenerations()
{
    UIIHistory* pHistory = m_pEdit->history();
    if (!pHistory)
        return;
    // Signals are blocked while items are added, and the shown text is restored at the end,
    // because adding items to the combo can change its current text.
    const QSignalBlocker blocker(m_pEdit);
    const QString shown = m_pEdit->currentText();
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
        // Only the same device's other firmware majors count; this major's folders are already in
        // the edit's own history.
        if (pair.descriptor != m_descriptor || pair.firmwareMajor == m_major)
            continue;
        for (const QString& folder :
             pHistory->getHistory(VYRSupportedPairs::styleHistoryKey(pair.descriptor, pair.firmwareMajor))) {
            // A folder already listed, as plain text or as another generation's item, is skipped,
            // so a folder used under two other majors shows once, marked with the first one found.
            if (m_pEdit->findText(folder) >= 0 || m_pEdit->findData(folder, s_folderRole) >= 0)
                continue;
            // Example item text: "D:/styles   (used for firmware 3)", with the bare folder stored
            // in s_folderRole.
            m_pEdit->addItem(tr("%1   (used for firmware %2)").arg(folder).arg(pair.firmwareMajor));
            m_pEdit->setItemData(m_pEdit->count() - 1, folder, s_folderRole);
        }
    }
    m_pEdit->setEditText(shown);
}

void VYRStyleFolderRow::remember(const QString& folder)
{
    // Blank text is neither stored nor offered.
    if (folder.trimmed().isEmpty())
        return;
    m_pEdit->addToHistory(folder);
    // The offers are rebuilt after the history changes, and only folders not listed yet are added.
    offerOtherGenerations();
}

// An item of another generation names its folder and the generation: the edit takes the folder.
void VYRStyleFolderRow::onActivated(int index)
{
    const QString folder = m_pEdit->itemData(index, s_folderRole).toString();
    // Ordinary history items carry no folder data, so they keep the text the combo gives them.
    if (!folder.isEmpty())
        m_pEdit->setEditText(folder);
}

void VYRStyleFolderRow::onBrowseClicked()
{
    const QString current = m_pEdit->currentText();
    QFileDialog dialog(this, tr("Style folder for firmware %1").arg(m_major),
                       current.isEmpty() ? QDir::homePath() : current);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The chosen folder is shown with the platform's own separators.
    m_pEdit->setEditText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    emit folderChosen();
}
