#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class DeviceHolder;
class QComboBox;

// A combo box showing a holder's device list: one entry per device, its serial number and
// model as text ("ZVDH051020008 — VYR-D HW2", so the operator tells the units apart) and its
// serial number as data, the connected one marked "(Connected)". The current entry is the holder's
// selection, none while the chosen device is away; the user's choice becomes the selection.
class VYRDeviceCombo
{
    Q_DECLARE_TR_FUNCTIONS(VYRDeviceCombo)

public:
    // Makes the user's choices in `combo` the holder's selection.
    static void bind(QComboBox* combo, DeviceHolder* holder);
    // Refills `combo` from the holder's list; `connectedSerial` (may be empty) is marked.
    static void fill(QComboBox* combo, const DeviceHolder& holder, const QString& connectedSerial);
    // The same with several connected devices marked (the test stations of the Auto Test slots).
    static void fill(QComboBox* combo, const DeviceHolder& holder, const QStringList& connectedSerials);
};
