/*
 * Builds the search controls of the Results tab and turns their state into a ResultsFilter. The
 * widget does no search itself: every trigger only emits searchRequested, and filter() gives the
 * values as they stand at that moment.
 */
#include "gui/VYRResultsFilterBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The time edits start at midnight seven days ago and midnight tomorrow, so both ends ticked cover
// the last seven days and all of today.
VYRResultsFilterBar::VYRResultsFilterBar(QWidget* parent)
    : QWidget(parent)
    , m_pSerial(new QLineEdit(this))
    , m_pStation(new QLineEdit(this))
    , m_pOutcome(new QComboBox(this))
    , m_pSinceCheck(new QCheckBox(tr("Since"), this))
    , m_pSince(timeEdit(QDateTime(QDate::currentDate().addDays(-7), QTime(0, 0))))
    , m_pUntilCheck(new QCheckBox(tr("Until"), this))
    , m_pUntil(timeEdit(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0))))
    , m_pSearch(new QPushButton(tr("Search"), this))
    , m_pExport(new QPushButton(tr("Export CSV…"), this))
{
    m_pSerial->setPlaceholderText(tr("Serial"));
    m_pSerial->setClearButtonEnabled(true);
    m_pStation->setPlaceholderText(tr("Test station"));
    m_pStation->setClearButtonEnabled(true);
    // The outcomes keep the record's words; "all" is the only text of this list.
    m_pOutcome->addItem(tr("All outcomes"), QString());
    for (const char* outcome : {"PASS", "FAIL", "ERROR", "ABORTED"})
        m_pOutcome->addItem(QLatin1String(outcome), QLatin1String(outcome));
    m_pSearch->setDefault(true);

    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(new QLabel(tr("Serial"), this), 0, 0);
    pLayout->addWidget(m_pSerial, 0, 1);
    pLayout->addWidget(new QLabel(tr("Test station"), this), 0, 2);
    pLayout->addWidget(m_pStation, 0, 3);
    pLayout->addWidget(m_pSinceCheck, 1, 0);
    pLayout->addWidget(m_pSince, 1, 1);
    pLayout->addWidget(m_pUntilCheck, 1, 2);
    pLayout->addWidget(m_pUntil, 1, 3);
    // Three short rows rather than two long ones: the tab fits beside the side tab list.
    pLayout->addWidget(m_pOutcome, 2, 1);
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_pSearch);
    pButtons->addWidget(m_pExport);
    pButtons->addStretch(1);
    pLayout->addLayout(pButtons, 2, 3);
    // Only the two columns of input fields widen with the window; the label columns keep their
    // size.
    pLayout->setColumnStretch(1, 1);
    pLayout->setColumnStretch(3, 1);

    for (QLineEdit* pEdit : {m_pSerial, m_pStation})
        connect(pEdit, &QLineEdit::returnPressed, this, &VYRResultsFilterBar::searchRequested);
    connect(m_pSearch, &QPushButton::clicked, this, &VYRResultsFilterBar::searchRequested);
    // activated fires only on a choice by the user, not when the index is set by code.
    connect(m_pOutcome, QOverload<int>::of(&QComboBox::activated), this,
            &VYRResultsFilterBar::searchRequested);
    for (QCheckBox* pCheck : {m_pSinceCheck, m_pUntilCheck})
        connect(pCheck, &QCheckBox::toggled, this, &VYRResultsFilterBar::searchRequested);
    // An end's edit is enabled only while its box is ticked; timeEdit creates it disabled to match
    // the unticked box.
    connect(m_pSinceCheck, &QCheckBox::toggled, m_pSince, &QWidget::setEnabled);
    connect(m_pUntilCheck, &QCheckBox::toggled, m_pUntil, &QWidget::setEnabled);
}

QDateTimeEdit* VYRResultsFilterBar::timeEdit(const QDateTime& shown)
{
    auto* pEdit = new QDateTimeEdit(shown, this);
    pEdit->setCalendarPopup(true);
    pEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    pEdit->setEnabled(false);
    return pEdit;
}

ResultsFilter VYRResultsFilterBar::filter() const
{
    ResultsFilter filter;
    filter.serial = m_pSerial->text().trimmed();
    filter.station = m_pStation->text().trimmed();
    filter.outcome = m_pOutcome->currentData().toString();
    // An unticked end leaves since or until as ResultsFilter initialises them.
    if (m_pSinceCheck->isChecked())
        filter.since = m_pSince->dateTime();
    if (m_pUntilCheck->isChecked())
        filter.until = m_pUntil->dateTime();
    return filter;
}
