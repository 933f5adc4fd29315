#pragma once

#include "results/ResultsStore.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

// The Results tab's search row: serial and station (whole, blanks around them dropped), outcome,
// a time window whose ends count only when ticked, "Search" and "Export CSV…". Return in a text
// field searches too, and so do a new outcome and a ticked or cleared end.
class VYRResultsFilterBar : public QWidget
{
    Q_OBJECT
public:
    explicit VYRResultsFilterBar(QWidget* parent = nullptr);

    QLineEdit* serialEdit() const { return m_pSerial; }
    QLineEdit* stationEdit() const { return m_pStation; }
    QComboBox* outcomeList() const { return m_pOutcome; }
    QCheckBox* sinceCheck() const { return m_pSinceCheck; }
    QDateTimeEdit* sinceEdit() const { return m_pSince; }
    QCheckBox* untilCheck() const { return m_pUntilCheck; }
    QDateTimeEdit* untilEdit() const { return m_pUntil; }
    QPushButton* searchButton() const { return m_pSearch; }
    QPushButton* exportButton() const { return m_pExport; }

    ResultsFilter filter() const;

signals:
    void searchRequested();

private:
    QDateTimeEdit* timeEdit(const QDateTime& shown);

    QLineEdit* m_pSerial;
    QLineEdit* m_pStation;
    QComboBox* m_pOutcome;
    QCheckBox* m_pSinceCheck;
    QDateTimeEdit* m_pSince;
    QCheckBox* m_pUntilCheck;
    QDateTimeEdit* m_pUntil;
    QPushButton* m_pSearch;
    QPushButton* m_pExport;
};
