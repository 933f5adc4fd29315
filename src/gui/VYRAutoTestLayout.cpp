#include "gui/VYRAutoTestLayout.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

VYRAutoTestLayout::VYRAutoTestLayout(QWidget* tab, QWidget* log, QWidget* plots)
    : m_pStationList(new QComboBox(tab))
    , m_pDutList(new QComboBox(tab))
    , m_pConnectButton(new QPushButton(QStringLiteral("Connect"), tab))
    , m_pTestButton(new QPushButton(QStringLiteral("Test"), tab))
    , m_pReportButton(new QPushButton(QCoreApplication::translate("VYRAutoTestTab", "Save report…"), tab))
    , m_pStopButton(new QPushButton(QCoreApplication::translate("VYRAutoTestTab", "Stop"), tab))
    , m_pOperatorEdit(new QLineEdit(tab))
{
    for (QComboBox* pCombo : {m_pStationList, m_pDutList})
        pCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* pSelectors = new QGridLayout;
    pSelectors->addWidget(new QLabel(QStringLiteral("Test stations"), tab), 0, 0);
    pSelectors->addWidget(m_pStationList, 0, 1);
    pSelectors->addWidget(m_pConnectButton, 0, 2);
    pSelectors->addWidget(new QLabel(QStringLiteral("VYR devices"), tab), 1, 0);
    pSelectors->addWidget(m_pDutList, 1, 1);
    pSelectors->addWidget(m_pTestButton, 1, 2);
    pSelectors->addWidget(m_pStopButton, 1, 3);
    pSelectors->addWidget(m_pReportButton, 1, 4);
    pSelectors->addWidget(new QLabel(QCoreApplication::translate("VYRAutoTestTab", "Operator"), tab), 2, 0);
    pSelectors->addWidget(m_pOperatorEdit, 2, 1);
    pSelectors->setColumnStretch(5, 1);

    auto* pSplitter = new QSplitter(Qt::Horizontal, tab);
    pSplitter->addWidget(log);
    pSplitter->addWidget(plots);
    pSplitter->setStretchFactor(0, 1);
    pSplitter->setStretchFactor(1, 1);

    auto* pLayout = new QVBoxLayout(tab);
    pLayout->addLayout(pSelectors);
    pLayout->addWidget(pSplitter, 1);
}
