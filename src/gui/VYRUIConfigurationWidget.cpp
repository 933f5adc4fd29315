/*
 * Builds and runs the editor for one model and firmware major version. Its form editors are bound
 * to the document's styling for that pair, and it shows splash and icon previews and a status
 * table. The styling lives in the document, while the pictures come from the registry's
 * application descriptor. A splash or folder change rebuilds that descriptor through the registry,
 * then the previews and status are redrawn from it. takeSavedState snapshots the values last
 * loaded or saved, so that hasUnsavedChanges has something to compare against, and it runs after
 * every load and every successful save.
 */
#include "gui/VYRUIConfigurationWidget.h"

#include "gui/VYRColourWidget.h"
#include "gui/VYRIconPreview.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRStyleFolderRow.h"
#include "programs/VYRDocument.h"
#include "styling/VYRStyling.h"
#include "styling/VYRSupportedPairs.h"
#include "toolkit/UIHistoryLineEdit.h"
#include "toolkit/UIPropertyBinding.h"
#include "toolkit/UISignalRelay.h"
#include "toolkit/UIWidgetFor.h"
#include "vyr/VYRApplicationDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

namespace {
// Placeholder size for the splash label; refreshSplashPreview, run at the end of the constructor,
// replaces it.
const QSize s_emptySplashSize(240, 320);
const int s_statusMinimumHeight = 300;
const int s_fontMinimumWidth = 100;

// Builds one two-column HTML row: the name, then a green OK when error is empty or the error text
// in red. Both texts are HTML-escaped, so a file name containing < or & cannot break the table.
QString statusRow(const QString& name, const QString& error)
{
    const bool ok = error.isEmpty();
    return QStringLiteral(
               "<tr><td width=\"50%\">%1</td><td width=\"50%\"><font color=\"%2\">%3</font></td></tr>")
        .arg(name.toHtmlEscaped(), ok ? QStringLiteral("#00FF00") : QStringLiteral("#FF0000"),
             ok ? QStringLiteral("OK") : error.toHtmlEscaped());
}

// Labels the row with the file name and the size the descriptor expects, e.g. "icon1.bmp (32x32)",
// not the size of the image actually found.
QString imageRow(const VYRImage& image)
{
    const VYRIconDescriptor& descriptor = image.getDescriptor();
    // A file that is there but no picture says so; the others name their problem alone.
    return statusRow(QStringLiteral("%1 (%2x%3)")
                         .arg(descriptor.getFilename())
                         .arg(descriptor.getWidth())
                         .arg(descriptor.getHeight()),
                     image.isUnreadable() ? image.getErrorDetail() : image.getErrorString());
}

// The scroll area takes ownership of content through setWidget; the area itself gets its parent
// when addTab adds it. Centring keeps a small preview in the middle of a large tab.
QScrollArea* scrolled(QWidget* content)
{
    auto* pArea = new QScrollArea;
    pArea->setWidget(content);
    pArea->setAlignment(Qt::AlignCenter);
    return pArea;
}
} // namespace

// Only the major version is kept and the minor is forced to 0, so the document, the registry and
// the style file name are all looked up per major version.
VYRUIConfigurationWidget::VYRUIConfigurationWidget(QWidget* parent, VYRDocument* document,
                                                   std::shared_ptr<VYRApplicationRegistry> registry,
                                                   const DeviceDescriptor& descriptor,
                                                   const FirmwareVersion& version)
    : QWidget(parent)
    , m_pDocument(document)
    , m_pRegistry(std::move(registry))
    , m_descriptor(descriptor)
    , m_version(version.majorVersion, 0)
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->addWidget(buildStylingBox());
    pLayout->addWidget(buildPreviewBox(), 1);
    styling().load(m_descriptor, m_version);
    // Taken right after the load, so the freshly loaded values become the baseline for
    // hasUnsavedChanges.
    takeSavedState();
    // Rendering the fonts is the costly part of a rebuild: skip it when the registered
    // descriptor was built from these very values, as it is at start-up.
    if (!descriptorMatchesStyling())
        updateApplicationDescriptor();
    // Runs whether or not the descriptor was rebuilt, replacing the grey placeholder and filling
    // the status pane.
    refreshPreviews();
}

// Adds one labelled row per key the model's descriptor lists, in that order, binds each editor to
// the document's styling and stores it in m_editors. The save row and the read-only status pane
// follow; the status pane takes the spare height.
QWidget* VYRUIConfigurationWidget::buildStylingBox()
{
    auto* pBox = new QGroupBox(tr("Styling"), this);
    auto* pForm = new QFormLayout;
    for (int key : applicationDescriptor()->getStylingKeys()) {
        UIIWidget* pEditor = createEditor(key, pBox);
        pEditor->setBinding(new UIPropertyBinding<VYRStylingTraits>(&styling(), key));
        auto* pLabel = new QLabel(VYRStylingTraits::getLabel(key), pBox);
        pEditor->setLabel(pLabel);
        // For the style folder the form shows m_pFolderRow, which createEditor has just built
        // around the edit for that key, instead of the bare editor widget.
        pForm->addRow(pLabel, key == VYRStylingTraits::StyleFolder ? m_pFolderRow : pEditor->getWidget());
        m_editors.insert(key, pEditor);
    }

    m_pSaveButton = new QPushButton(QIcon(QStringLiteral(":/save.png")), QString(), pBox);
    m_pSaveButton->setToolTip(tr("Save style."));
    connect(m_pSaveButton, &QPushButton::pressed, this, &VYRUIConfigurationWidget::onSaveStyleClicked);
    m_pSaveStatus = new QLabel(pBox);
    // Plain text, so a saved path containing markup characters shows exactly as written.
    m_pSaveStatus->setTextFormat(Qt::PlainText);
    m_pSaveStatus->setWordWrap(true);
    auto* pSaveRow = new QHBoxLayout;
    pSaveRow->addWidget(m_pSaveButton);
    pSaveRow->addWidget(m_pSaveStatus, 1);
    m_pStatusPane = new QTextEdit(pBox);
    m_pStatusPane->setReadOnly(true);
    m_pStatusPane->setMinimumHeight(s_statusMinimumHeight);

    auto* pColumn = new QVBoxLayout(pBox);
    pColumn->addLayout(pForm);
    pColumn->addLayout(pSaveRow);
    pColumn->addWidget(m_pStatusPane, 1);
    return pBox;
}

// Returns the editor for one key, and wires up the two keys whose change must rebuild pictures:
// the style folder and the splash. Colour, font and check-box editors get no slot here; their
// values reach the styling only through the binding set in buildStylingBox.
UIIWidget* VYRUIConfigurationWidget::createEditor(int key, QWidget* parent)
{
    switch (key) {
    case VYRStylingTraits::StyleFolder: {
        // The edit's history is stored in the document settings under a key per model and major
        // version, so each generation remembers its own folders.
        m_pStyleFolderEdit = new UIWidgetFor<UIHistoryLineEdit>(
            &m_pDocument->getSettings(),
            VYRSupportedPairs::styleHistoryKey(m_descriptor, m_version.majorVersion), parent);
        // First, so that an entry of another generation puts its folder into the edit before
        // the edit finishes.
        m_pFolderRow =
            new VYRStyleFolderRow(parent, m_pStyleFolderEdit, m_descriptor, m_version.majorVersion);
        connect(m_pFolderRow, &VYRStyleFolderRow::folderChosen, this,
                &VYRUIConfigurationWidget::onStyleDirectoryChanged);
        // The history combo box has no editing-finished signal of its own: leaving or
        // confirming its edit field, or picking an entry, finishes the edit.
        UISignalRelay* pFinished = m_pStyleFolderEdit->relay(UIIUserInput::EditingFinished);
        connect(m_pStyleFolderEdit->lineEdit(), &QLineEdit::editingFinished, pFinished, &UISignalRelay::slot);
        connect(m_pStyleFolderEdit, QOverload<int>::of(&QComboBox::activated), pFinished,
                &UISignalRelay::slot);
        // A folder picked in the row and a finished edit both land in onStyleDirectoryChanged. The
        // second report for the same folder returns at once, because by then m_savedFolder already
        // equals it.
        m_pStyleFolderEdit->connectSignal(this, SLOT(onStyleDirectoryChanged()),
                                          UIIUserInput::EditingFinished);
        return m_pStyleFolderEdit;
    }
    case VYRStylingTraits::SplashScreen: {
        auto* pEdit = new UIWidgetFor<QLineEdit>(parent);
        // The descriptor is rebuilt when the splash edit finishes, not on each keystroke.
        pEdit->connectSignal(this, SLOT(onSplashScreenSettingsChanged()), UIIUserInput::EditingFinished);
        return pEdit;
    }
    case VYRStylingTraits::BackgroundColour:
    case VYRStylingTraits::SeparatorColour:
    case VYRStylingTraits::SliderColour:
    case VYRStylingTraits::SliderVolColour:
    case VYRStylingTraits::FontColour:
    case VYRStylingTraits::FontHighlightColour:
    case VYRStylingTraits::TimeFontColour:
        return new VYRColourWidget(parent);
    case VYRStylingTraits::ListFont:
    case VYRStylingTraits::TimeFont: {
        auto* pFonts = new UIWidgetFor<QFontComboBox>(parent);
        pFonts->setMinimumWidth(s_fontMinimumWidth);
        pFonts->setSizePolicy(QSizePolicy::Expanding, pFonts->sizePolicy().verticalPolicy());
        return pFonts;
    }
    case VYRStylingTraits::SimpleMenu:
        return new UIWidgetFor<QCheckBox>(parent);
    default:
        qt_assert("0", __FILE__, __LINE__);
        return nullptr;
    }
}

QWidget* VYRUIConfigurationWidget::buildPreviewBox()
{
    auto* pBox = new QGroupBox(tr("Preview"), this);
    auto* pTabs = new QTabWidget(pBox);

    // Since a QScrollArea does not resize its widget by default, the label is given the pixmap's
    // size explicitly.
    m_pSplashPreview = new QLabel;
    QPixmap empty(s_emptySplashSize);
    empty.fill(Qt::darkGray);
    m_pSplashPreview->setPixmap(empty);
    m_pSplashPreview->resize(empty.size());
    pTabs->addTab(scrolled(m_pSplashPreview), tr("Splash screen"));

    m_pIconPreview = new VYRIconPreview(applicationDescriptor());
    pTabs->addTab(scrolled(m_pIconPreview), tr("Icons"));

    (new QVBoxLayout(pBox))->addWidget(pTabs);
    return pBox;
}

// Accepts only a non-null device whose product key matches the model and whose firmware major
// matches; the minor version is ignored. A null device or any other device disables the widget
// instead of hiding it.
bool VYRUIConfigurationWidget::deviceConnected(const std::shared_ptr<VYRDevice>& device)
{
    const bool accepted =
        device && DeviceDescriptor(device->productKey().first, device->productKey().second) == m_descriptor &&
        device->firmwareVersion().majorVersion == m_version.majorVersion;
    setEnabled(accepted);
    return accepted;
}

// Compares the styling's folder with the folder last loaded or saved; if they are equal there is
// nothing to reload.
void VYRUIConfigurationWidget::onStyleDirectoryChanged()
{
    const QString folder = styling().getValue(VYRStylingTraits::StyleFolder).toString();
    if (folder == m_savedFolder)
        return;
    if (hasUnsavedChanges() &&
        !VYRMessageBox::question(this, tr("Style folder"),
                                 tr("The colour and font changes for firmware %1 are not saved.\nLoad the "
                                    "style of \"%2\" and lose them? (Cancel keeps them; the disk button "
                                    "saves them.)")
                                     .arg(m_version.majorVersion)
                                     .arg(folder))) {
        // Cancel puts the previous folder back into the styling, so the kept edits stay tied to
        // the folder they came from.
        styling().setValue(VYRStylingTraits::StyleFolder, m_savedFolder);
        return;
    }
    reload();
    // A folder that is there is kept for the next start without a save; a mistyped one is not.
    if (m_pFolderRow && QFileInfo(folder).isDir())
        m_pFolderRow->remember(folder);
}

// The order matters: load, then snapshot, then rebuild the descriptor, then redraw, so that the
// previews and status describe the new folder.
void VYRUIConfigurationWidget::reload()
{
    styling().load(m_descriptor, m_version);
    takeSavedState();
    // The old "Saved … at" line no longer describes what is loaded.
    m_pSaveStatus->clear();
    updateApplicationDescriptor();
    refreshPreviews();
}

// The folder is kept out of m_savedValues, so choosing a new folder alone never counts as an
// unsaved change, yet onStyleDirectoryChanged can still tell whether the folder moved.
void VYRUIConfigurationWidget::takeSavedState()
{
    m_savedValues.clear();
    for (int key : VYRStylingTraits::allKeys()) {
        if (key != VYRStylingTraits::StyleFolder)
            m_savedValues.insert(key, styling().getValue(key));
    }
    m_savedFolder = styling().getValue(VYRStylingTraits::StyleFolder).toString();
}

// Compares only the keys in the snapshot, i.e. every key except the style folder; a single changed
// colour is enough to return true.
bool VYRUIConfigurationWidget::hasUnsavedChanges() const
{
    for (auto it = m_savedValues.cbegin(); it != m_savedValues.cend(); ++it) {
        if (styling().getValue(it.key()) != it.value())
            return true;
    }
    return false;
}

bool VYRUIConfigurationWidget::isStyleLoaded() const
{
    return styling().isLoaded();
}

QString VYRUIConfigurationWidget::styleFolder() const
{
    return QDir::toNativeSeparators(styling().getValue(VYRStylingTraits::StyleFolder).toString());
}

// Empty when the image collection is valid; otherwise its error detail, which the UI tab compares
// with the device's refusal message after an upload.
QString VYRUIConfigurationWidget::pictureProblem() const
{
    const VYRImageCollection& images = applicationDescriptor()->getImageCollection();
    return images.isValid() ? QString() : images.getErrorDetail();
}

void VYRUIConfigurationWidget::refreshPreviews()
{
    refreshSplashPreview();
    m_pIconPreview->update();
    updateStatusInfo();
}

// Only the splash depends on this setting, so the icon preview is not redrawn. The descriptor is
// rebuilt first so that the preview and the status see the new picture.
void VYRUIConfigurationWidget::onSplashScreenSettingsChanged()
{
    updateApplicationDescriptor();
    refreshSplashPreview();
    updateStatusInfo();
}

// The splash on its own first pixel's colour; red when it cannot be used.
void VYRUIConfigurationWidget::refreshSplashPreview()
{
    const VYRImage& splash = applicationDescriptor()->getImageCollection().getSplash();
    // The pixmap takes the size the descriptor expects, not the image's own size. A smaller image
    // therefore sits on its top-left pixel's colour, and a larger one is cut off at that size.
    QPixmap picture(splash.getDescriptor().getSize());
    // A descriptor with no size gives a null pixmap, shown as an empty label without a resize.
    if (picture.isNull()) {
        m_pSplashPreview->setPixmap(picture);
        return;
    }
    if (splash.isValid()) {
        picture.fill(splash.getImage().pixelColor(0, 0));
        QPainter painter(&picture);
        painter.drawImage(0, 0, splash.getImage());
    } else {
        picture.fill(Qt::red);
    }
    m_pSplashPreview->setPixmap(picture);
    m_pSplashPreview->resize(picture.size());
}

// Rebuilds the whole table each time: first the style file row (OK when loaded, otherwise the
// styling's status text), then the splash, then each icon in the collection's order.
void VYRUIConfigurationWidget::updateStatusInfo()
{
    const VYRStyling& current = styling();
    QString html = QStringLiteral("<p><b>Status</b></p><table>");
    html += statusRow(VYRStyling::getStyleFileName(m_descriptor, m_version),
                      current.isLoaded() ? QString() : current.getStatusText());
    const VYRImageCollection& images = applicationDescriptor()->getImageCollection();
    html += imageRow(images.getSplash());
    for (const VYRImage& icon : images.getIcons())
        html += imageRow(icon);
    html += QStringLiteral("</table>");
    m_pStatusPane->clear();
    m_pStatusPane->setHtml(html);
}

// On failure the status line is cleared so it does not claim an earlier save, and the snapshot is
// left alone, so the edits still count as unsaved. On success the snapshot is retaken and the
// folder goes into the row's history.
void VYRUIConfigurationWidget::onSaveStyleClicked()
{
    QString error;
    if (!styling().save(m_descriptor, m_version, error)) {
        m_pSaveStatus->clear();
        VYRMessageBox::critical(this, tr("Saving style"), error);
        return;
    }
    takeSavedState();
    const QString folder = styling().getValue(VYRStylingTraits::StyleFolder).toString();
    if (m_pFolderRow)
        m_pFolderRow->remember(folder);
    const QString file = styling().getFilePath(VYRStyling::getStyleFileName(m_descriptor, m_version));
    // The time is shown on a 24-hour clock to the second, so that consecutive saves can be told
    // apart.
    m_pSaveStatus->setText(tr("Saved %1 at %2")
                               .arg(QDir::toNativeSeparators(file))
                               .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
}

// The styling is looked up in the document on every call rather than cached, keyed by the model
// and the major-only version.
VYRStyling& VYRUIConfigurationWidget::styling() const
{
    return m_pDocument->getStyling(m_descriptor, m_version);
}

// Compares every key, the folder included, so a descriptor built for another folder counts as
// different even when the colours and fonts are equal.
bool VYRUIConfigurationWidget::descriptorMatchesStyling() const
{
    const VYRStyling& built = applicationDescriptor()->getStyling();
    const VYRStyling& current = styling();
    for (int key : VYRStylingTraits::allKeys()) {
        if (built.getValue(key) != current.getValue(key))
            return false;
    }
    return true;
}

std::shared_ptr<VYRApplicationDescriptor> VYRUIConfigurationWidget::applicationDescriptor() const
{
    return m_pRegistry->getApplicationDescriptor(m_descriptor, m_version);
}

// Replaces the pair's registered descriptor; the caller redraws the previews itself afterwards, as
// reload and onSplashScreenSettingsChanged do.
void VYRUIConfigurationWidget::updateApplicationDescriptor()
{
    m_pRegistry->updateApplicationDescriptor(m_descriptor, m_version, styling());
}
