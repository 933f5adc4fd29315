/*
 * Keeps one colour, shows it as a framed square icon on the button, and lets a click replace it
 * through the colour dialog; the widget core passes each change on to bindings.
 */
#include "gui/VYRColourWidget.h"

#include "toolkit/UIIBinding.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {
const int s_swatchSize = 50;
}

VYRColourWidget::VYRColourWidget(QWidget* parent)
    : QPushButton(parent)
    , m_core(this)
{
    setIconSize(QSize(s_swatchSize, s_swatchSize));
    // A single colourChanged drives all four signal keys, so listeners of any key hear each
    // change.
    for (int key : {Commit, Changed, Edited, EditingFinished})
        m_core.relaySignal(SIGNAL(colourChanged()), key);
    connect(this, &QPushButton::clicked, this, &VYRColourWidget::onClicked);
    updateSwatch();
}

QVariant VYRColourWidget::getValue() const
{
    return m_colour.isValid() ? QVariant(m_colour) : QVariant();
}

QString VYRColourWidget::getText() const
{
    return m_colour.name();
}

void VYRColourWidget::setValue(const QVariant& value)
{
    // The change goes through the core's applyValue; the swatch is redrawn afterwards in any case.
    m_core.applyValue([this, &value] {
        m_colour = value.value<QColor>();
        emit colourChanged();
        return true;
    });
    updateSwatch();
}

void VYRColourWidget::setEnabled(bool enabled)
{
    m_core.setEnabled(enabled);
}

void VYRColourWidget::setValidator(int, std::shared_ptr<UIIValueValidator>)
{
}

void VYRColourWidget::linkValidation(UIIWidget*)
{
    qt_assert("0", __FILE__, __LINE__);
}

bool VYRColourWidget::connectSignal(QObject* receiver, const char* member, int signalKey)
{
    return m_core.connectSignal(receiver, member, signalKey);
}

void VYRColourWidget::onClicked()
{
    const QColor chosen = QColorDialog::getColor(m_colour, this, tr("Select colour"));
    // An invalid colour means the dialog was cancelled, so the colour stays and nothing is
    // emitted.
    if (!chosen.isValid())
        return;
    m_colour = chosen;
    updateSwatch();
    emit colourChanged();
}

void VYRColourWidget::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    m_core.focusLost();
}

// An invalid colour shows as an empty framed square.
void VYRColourWidget::updateSwatch()
{
    QPixmap swatch(s_swatchSize, s_swatchSize);
    swatch.fill(m_colour.isValid() ? m_colour : QColor(Qt::transparent));
    QPainter painter(&swatch);
    painter.setPen(Qt::darkGray);
    // The pen covers one pixel past each given edge, so stopping at 49 frames exactly the 50-pixel
    // square.
    painter.drawRect(0, 0, s_swatchSize - 1, s_swatchSize - 1);
    painter.end();
    setIcon(QIcon(swatch));
}
