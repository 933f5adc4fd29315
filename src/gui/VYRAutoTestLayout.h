#pragma once

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The auto test tab's widgets in their places: the station row (list, "Connect", "Connect all"),
// the device row (list, "Test", "Stop") and the operator's name with "Save report…"; below them
// the slots, one per test station, and below those the selected slot's log beside its plots.
class VYRAutoTestLayout
{
public:
    // Characters a list shows, whatever it holds.
    static const int MinimumListLength = 18;

    VYRAutoTestLayout(QWidget* tab, QWidget* slotArea, QWidget* log, QWidget* plots);

    QComboBox* stationList() const { return m_pStationList; }
    QComboBox* dutList() const { return m_pDutList; }
    QPushButton* connectButton() const { return m_pConnectButton; }
    QPushButton* connectAllButton() const { return m_pConnectAllButton; }
    QPushButton* testButton() const { return m_pTestButton; }
    QPushButton* reportButton() const { return m_pReportButton; }
    QPushButton* stopButton() const { return m_pStopButton; }
    QLineEdit* operatorEdit() const { return m_pOperatorEdit; }

private:
    QComboBox* m_pStationList;
    QComboBox* m_pDutList;
    QPushButton* m_pConnectButton;
    QPushButton* m_pConnectAllButton;
    QPushButton* m_pTestButton;
    QPushButton* m_pReportButton;
    QPushButton* m_pStopButton;
    QLineEdit* m_pOperatorEdit;
};
