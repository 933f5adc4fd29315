/*
 * Composes the program list tab: the list bar and device panel on top, then the filtered program
 * table on the left and, on the right, the current program's information, the edit box and the
 * transfer box. The tab tracks one current row in m_currentRow, and showProgramInfo paints that
 * row, scrolls to it and gives its name to the edit box. Every change to the document's programs,
 * whether from the list bar, the transfer box or the edit box, ends in a table refresh followed by
 * showProgramInfo on some row. Transfers and edits also mark the list unsaved, and the device
 * panel's connect and disconnect reach an optional observer.
 */
#include "gui/VYRTableTab.h"

#include "gui/VYRAbstractProgramDialog.h"
#include "gui/VYRDevicePanel.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRProgramEditBox.h"
#include "gui/VYRProgramListBar.h"
#include "gui/VYRProgramTable.h"
#include "gui/VYRProgramText.h"
#include "gui/VYRTransferBox.h"
#include "programs/VYRDocument.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

VYRTableTab::VYRTableTab(QWidget* parent, VYRDocument* document, IActionObserver* observer,
                         std::shared_ptr<const VYRSession> session)
    : QWidget(parent)
    , m_pDocument(document)
{
    // The tab keeps only this pointer and hands it to the list bar, edit box and transfer box, so
    // the document must stay valid for the tab's whole life.
    Q_ASSERT(m_pDocument);
    // Programs open their own edit dialogs, which live in this library.
    VYRAbstractProgramDialog::installEditDialogFactories();
    m_pListBar = new VYRProgramListBar(this, m_pDocument);
    // Created before the program area, because the transfer box built there takes this panel.
    m_pDevicePanel = new VYRDevicePanel(this, std::move(session));
    auto* pLayout = new QVBoxLayout(this);
    // Tight margins help the tab fit the window's 850 x 600 pixels.
    pLayout->setContentsMargins(Margin, Margin, Margin, Margin);
    pLayout->addWidget(m_pListBar);
    pLayout->addWidget(m_pDevicePanel);
    // Stretch 1 gives the program area all the height the list bar and device panel leave. This
    // call creates m_pEditBox and m_pTransferBox, so it must come before the connections below
    // that use them.
    pLayout->addLayout(buildProgramArea(), 1);

    connect(m_pListBar, &VYRProgramListBar::programsChanged, this, &VYRTableTab::onProgramsChanged);
    // Qt calls slots in the order they were connected: programsChanged refreshes the table before
    // markUnsaved runs.
    connect(m_pTransferBox, &VYRTransferBox::programsChanged, this, &VYRTableTab::onProgramsChanged);
    connect(m_pTransferBox, &VYRTransferBox::statusMessage, this, &VYRTableTab::statusMessage);
    connect(m_pListBar, &VYRProgramListBar::statusMessage, this, &VYRTableTab::statusMessage);
    connect(m_pEditBox, &VYRProgramEditBox::statusMessage, this, &VYRTableTab::statusMessage);
    // Programs read from a device or made here are in no file yet.
    connect(m_pTransferBox, &VYRTransferBox::programsChanged, this, &VYRTableTab::markUnsaved);
    connect(m_pEditBox, &VYRProgramEditBox::programStored, this, &VYRTableTab::markUnsaved);
    connect(m_pEditBox, &VYRProgramEditBox::programRemoved, this, &VYRTableTab::markUnsaved);
    // Connected after markUnsaved, so a stored program is flagged unsaved before the table is
    // rebuilt and the program is selected.
    connect(m_pEditBox, &VYRProgramEditBox::programStored, this, &VYRTableTab::onProgramStored);
    connect(m_pEditBox, &VYRProgramEditBox::programRemoved, this, &VYRTableTab::onProgramRemoved);
    // The lambdas capture the raw observer pointer and use this tab as context, so the observer
    // must outlive the tab. Without an observer the panel's connection signals stay inside the
    // tab.
    if (observer) {
        connect(m_pDevicePanel, &VYRDevicePanel::deviceConnected, this,
                [observer](const std::shared_ptr<VYRDevice>& device) { observer->deviceConnected(device); });
        connect(m_pDevicePanel, &VYRDevicePanel::deviceDisconnected, this,
                [observer] { observer->deviceDisconnected(); });
    }
    // Fills the table and makes row 0 current; with an empty document showProgramInfo clears the
    // pane and the edit box instead.
    refreshTable();
    showProgramInfo(0);
}

// The device panel lets its device go without telling the observer: the window is closing.
VYRTableTab::~VYRTableTab()
{
    // The observer lambdas have this tab as context, so they are dropped here too and the panel's
    // disconnect during destruction reaches no observer.
    m_pDevicePanel->disconnect(this);
}

QLayout* VYRTableTab::buildProgramArea()
{
    m_pFilterEdit = new QLineEdit(this);
    m_pFilterEdit->setPlaceholderText(tr("Filter by name"));
    m_pFilterEdit->setClearButtonEnabled(true);
    connect(m_pFilterEdit, &QLineEdit::textChanged, this, &VYRTableTab::onFilterChanged);
    m_pTable = new VYRProgramTable(this);
    connect(m_pTable, &QTableWidget::itemClicked, this, &VYRTableTab::onItemClicked);
    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(m_pFilterEdit);
    pLeft->addWidget(m_pTable, 1);

    auto* pInfoBox = new QGroupBox(tr("Program info"), this);
    m_pInformationPane = new QTextEdit(pInfoBox);
    m_pInformationPane->setReadOnly(true);
    m_pInformationPane->setAcceptRichText(false);
    // Tab characters in the information text line up every 100 pixels.
    m_pInformationPane->setTabStopDistance(100);
    // It scrolls: the buttons below it get the height first.
    m_pInformationPane->setMinimumHeight(InformationMinimumHeight);
    (new QVBoxLayout(pInfoBox))->addWidget(m_pInformationPane);
    m_pEditBox = new VYRProgramEditBox(this, m_pDocument);
    // Takes the device panel so it can use the connected device and enable its buttons on connect
    // and disconnect.
    m_pTransferBox = new VYRTransferBox(this, m_pDocument, m_pDevicePanel);

    auto* pRight = new QVBoxLayout;
    pRight->addWidget(pInfoBox, 1);
    pRight->addWidget(m_pEditBox);
    pRight->addWidget(m_pTransferBox);

    auto* pArea = new QHBoxLayout;
    // A narrow gap, so the longest translation of the right column still fits 850 pixels.
    pArea->setSpacing(Margin / 2);
    pArea->addLayout(pLeft, 1);
    pArea->addLayout(pRight);
    return pArea;
}

void VYRTableTab::refreshTable()
{
    m_pTable->showPrograms(*m_pDocument);
}

void VYRTableTab::clearProgramInfo()
{
    m_currentRow = -1;
    m_pInformationPane->clear();
    m_pEditBox->setCurrentProgram(QString());
}

void VYRTableTab::showProgramInfo(int row)
{
    const int rowCount = m_pTable->rowCount();
    if (rowCount == 0) {
        clearProgramInfo();
        return;
    }
    // After a refresh shrinks the table, m_currentRow can point past the end. For example, with
    // current row 5 and only 3 rows left, row 5 is not unpainted.
    const bool previousValid = m_currentRow >= 0 && m_currentRow < rowCount;
    // Any row out of range, including -1, unpaints the old row and leaves no current program.
    if (row < 0 || row >= rowCount) {
        if (previousValid)
            m_pTable->paintRow(m_currentRow, Qt::white);
        clearProgramInfo();
        return;
    }
    // Choosing the current row again skips the repaint and scroll but still reloads the pane and
    // the edit box, for example after the program was stored.
    if (row != m_currentRow) {
        if (previousValid)
            m_pTable->paintRow(m_currentRow, Qt::white);
        m_pTable->paintRow(row, Qt::lightGray);
        m_pTable->scrollToItem(m_pTable->item(row, VYRProgramTable::NameColumn));
    }
    const QString name = m_pTable->nameAt(row);
    m_pEditBox->setCurrentProgram(name);
    // A name the table shows but the document lacks leaves the pane empty while the edit box still
    // gets the name.
    if (m_pDocument->containsProgram(name))
        m_pInformationPane->setPlainText(VYRProgramText::information(*m_pDocument->getProgram(name)));
    else
        m_pInformationPane->clear();
    m_currentRow = row;
}

void VYRTableTab::selectProgram(const QString& name)
{
    // An unknown name leaves the current row as it is.
    const int row = m_pTable->rowOf(name);
    if (row >= 0)
        showProgramInfo(row);
}

void VYRTableTab::onItemClicked(QTableWidgetItem* pItem)
{
    // A click without an item, or with an item no longer in a table, deselects.
    showProgramInfo(pItem && pItem->tableWidget() ? pItem->row() : -1);
}

// A current program the filter hides stops being current.
void VYRTableTab::onFilterChanged(const QString& text)
{
    m_pTable->setNameFilter(text);
    // Passing -1 unpaints the hidden row and clears the pane and the edit box.
    if (m_currentRow >= 0 && m_pTable->isRowHidden(m_currentRow))
        showProgramInfo(-1);
}

void VYRTableTab::onProgramsChanged()
{
    refreshTable();
    // The rebuilt table restarts at the row shownRowFrom(0) gives. If that row is out of range,
    // the pane is cleared.
    showProgramInfo(m_pTable->shownRowFrom(0));
}

void VYRTableTab::onProgramStored(const QString& name)
{
    refreshTable();
    selectProgram(name);
}

void VYRTableTab::onProgramRemoved()
{
    // The table drops only the removed row instead of being rebuilt. Resetting m_currentRow keeps
    // showProgramInfo from repainting a stale index, and the same index now holds the next
    // program: removing row 4 of 10 makes the former row 5 current.
    const int row = m_currentRow;
    m_pTable->removeRow(row);
    m_currentRow = -1;
    showProgramInfo(m_pTable->shownRowFrom(row));
}

void VYRTableTab::markUnsaved()
{
    // An empty document is never marked unsaved, whatever edit emptied it.
    m_pListBar->setUnsaved(m_pDocument->getProgramCount() > 0);
}

bool VYRTableTab::hasUnsavedPrograms() const
{
    // Both are needed: the flag can remain set after the list is emptied.
    return m_pListBar->hasUnsavedPrograms() && m_pDocument->getProgramCount() > 0;
}

bool VYRTableTab::confirmQuit()
{
    if (!hasUnsavedPrograms())
        return true;
    // The answer decides the quit. The message names the document's program count, for example
    // "holds 12 programs".
    return VYRMessageBox::question(this, tr("Quit"),
                                   tr("The list holds %1 programs with changes that are not saved in a "
                                      "file.\nQuit and lose them? (Cancel, then \"Save to file\", keeps "
                                      "them.)")
                                       .arg(m_pDocument->getProgramCount()));
}

// These getters forward to the part that owns each widget; the tab caches none of them.
USBDeviceList::DeviceList VYRTableTab::devices() const
{
    return m_pDevicePanel->devices();
}

std::shared_ptr<VYRDevice> VYRTableTab::device() const
{
    return m_pDevicePanel->device();
}

QLabel* VYRTableTab::statusLabel() const
{
    return m_pDevicePanel->statusLabel();
}

QPushButton* VYRTableTab::connectButton() const
{
    return m_pDevicePanel->connectButton();
}

QLabel* VYRTableTab::informationLabel() const
{
    return m_pDevicePanel->informationLabel();
}

QPushButton* VYRTableTab::addButton() const
{
    return m_pEditBox->addButton();
}

QPushButton* VYRTableTab::editButton() const
{
    return m_pEditBox->editButton();
}

QPushButton* VYRTableTab::deleteButton() const
{
    return m_pEditBox->deleteButton();
}

QPushButton* VYRTableTab::uploadButton() const
{
    return m_pTransferBox->uploadButton();
}

QPushButton* VYRTableTab::downloadButton() const
{
    return m_pTransferBox->downloadButton();
}

QList<QPushButton*> VYRTableTab::listButtons() const
{
    return m_pListBar->buttons();
}
