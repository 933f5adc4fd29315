#include "gui/VYRAutoTestLayout.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// The texts belong to the tab: one context for the catalogue.
QString text(const char* source)
{
    return QCoreApplication::translate("VYRAutoTestTab", source);
}
} // namespace

VYRAutoTestLayout::VYRAutoTestLayout(QWidget* tab, QWidget* slotArea, QWidget* log, QWidget* plots)
    : m_pStationList(new QComboBox(tab))
    , m_pDutList(new QComboBox(tab))
    , m_pConnectButton(new QPushButton(text(QT_TRANSLATE_NOOP("VYRAutoTestTab", "Disconnect")), tab))
    , m_pConnectAllButton(new QPushButton(text(QT_TRANSLATE_NOOP("VYRAutoTestTab", "Connect all")), tab))
    , m_pTestButton(new QPushButton(text(QT_TRANSLATE_NOOP("VYRAutoTestTab", "Test")), tab))
    , m_pReportButton(new QPushButton(text(QT_TRANSLATE_NOOP("VYRAutoTestTab", "Save report…")), tab))
    , m_pStopButton(new QPushButton(text(QT_TRANSLATE_NOOP("VYRAutoTestTab", "Stop")), tab))
    , m_pOperatorEdit(new QLineEdit(tab))
{
    // The lists keep their width whatever they hold ("(Connected)" added, a longer model name):
    // the buttons beside them stay where the operator found them.
    for (QComboBox* pCombo : {m_pStationList, m_pDutList}) {
        pCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        pCombo->setMinimumContentsLength(MinimumListLength);
    }
    // Wide enough for either of its texts.
    m_pConnectButton->setMinimumWidth(m_pConnectButton->sizeHint().width());
    m_pConnectButton->setText(text(QT_TRANSLATE_NOOP("VYRAutoTestTab", "Connect")));
    m_pConnectButton->setMinimumWidth(
        qMax(m_pConnectButton->minimumWidth(), m_pConnectButton->sizeHint().width()));

    auto* pSelectors = new QGridLayout;
    pSelectors->addWidget(new QLabel(text(QT_TRANSLATE_NOOP("VYRAutoTestTab", "Test stations")), tab), 0, 0);
    pSelectors->addWidget(m_pStationList, 0, 1);
    pSelectors->addWidget(m_pConnectButton, 0, 2);
    pSelectors->addWidget(m_pConnectAllButton, 0, 3);
    pSelectors->addWidget(new QLabel(text(QT_TRANSLATE_NOOP("VYRAutoTestTab", "VYR devices")), tab), 1, 0);
    pSelectors->addWidget(m_pDutList, 1, 1);
    pSelectors->addWidget(m_pTestButton, 1, 2);
    // Stop beside Test, the report below them: four columns keep the tab narrow enough for the
    // side tab list at 850 px, in German too.
    pSelectors->addWidget(m_pStopButton, 1, 3);
    pSelectors->addWidget(m_pReportButton, 2, 2, 1, 2);
    pSelectors->addWidget(new QLabel(text(QT_TRANSLATE_NOOP("VYRAutoTestTab", "Operator")), tab), 2, 0);
    pSelectors->addWidget(m_pOperatorEdit, 2, 1);
    pSelectors->setColumnStretch(4, 1);

    auto* pSplitter = new QSplitter(Qt::Horizontal, tab);
    pSplitter->addWidget(log);
    pSplitter->addWidget(plots);
    pSplitter->setStretchFactor(0, 1);
    pSplitter->setStretchFactor(1, 1);

    auto* pLayout = new QVBoxLayout(tab);
    pLayout->addLayout(pSelectors);
    pLayout->addWidget(slotArea);
    pLayout->addWidget(pSplitter, 1);
}
