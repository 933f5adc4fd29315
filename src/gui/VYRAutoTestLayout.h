#pragma once

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The auto test tab's widgets in their places: the station row (list, "Connect") and the
// device row (list, "Test", "Stop", "Save report…") and the operator's name above the log
// beside the plots.
class VYRAutoTestLayout
{
public:
    // Characters a list shows, whatever it holds.
    static const int MinimumListLength = 18;

    VYRAutoTestLayout(QWidget* tab, QWidget* log, QWidget* plots);

    QComboBox* stationList() const { return m_pStationList; }
    QComboBox* dutList() const { return m_pDutList; }
    QPushButton* connectButton() const { return m_pConnectButton; }
    QPushButton* testButton() const { return m_pTestButton; }
    QPushButton* reportButton() const { return m_pReportButton; }
    QPushButton* stopButton() const { return m_pStopButton; }
    QLineEdit* operatorEdit() const { return m_pOperatorEdit; }

private:
    QComboBox* m_pStationList;
    QComboBox* m_pDutList;
    QPushButton* m_pConnectButton;
    QPushButton* m_pTestButton;
    QPushButton* m_pReportButton;
    QPushButton* m_pStopButton;
    QLineEdit* m_pOperatorEdit;
};
