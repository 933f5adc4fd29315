/*
 * Turns a measurement type's wire value into a translated name with its unit, for plots and logs.
 */
#include "teststation/VYST.h"

#include <QCoreApplication>

QString VYST::measurementTypeText(int type)
{
    switch (type) {
    case CH1Voltage:
        return QCoreApplication::translate("VYST", "CH1 Voltage [V]");
    case CH2Voltage:
        return QCoreApplication::translate("VYST", "CH2 Voltage [V]");
    case CH2Current:
        return QCoreApplication::translate("VYST", "CH2 Current [mA]");
    case DUTVoltage:
        return QCoreApplication::translate("VYST", "DUT Voltage [V]");
    case DUTCurrent:
        return QCoreApplication::translate("VYST", "DUT Current [A]");
    case ChargeVoltage:
        return QCoreApplication::translate("VYST", "Charge Voltage [V]");
    case External5V:
        return QCoreApplication::translate("VYST", "External 5V [V]");
    // Any value outside the seven types, negative or above 6, lands here instead of failing.
    default:
        return QCoreApplication::translate("VYST", "Undefined");
    }
}
