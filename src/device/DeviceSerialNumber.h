#pragma once

#include <QPair>
#include <QString>

// A device serial number as the devices carry it: "ZV", board letter (A-D), class letter
// (H, P, N), three-digit product number, two-digit revision number and, in the 13-character
// form, a four-digit unit number or "XXXX" (not yet assigned). Letters compare
// case-insensitively. Invalid until a parse succeeds.
class DeviceSerialNumber
{
public:
    DeviceSerialNumber() = default;
    explicit DeviceSerialNumber(const QString& text);

    bool isValid() const { return m_valid; }
    bool unitUnassigned() const { return m_unitUnassigned; }
    // H 0, P 1, N 2.
    int classCode() const { return m_classCode; }
    // A 0, B 1, C 1 (with boardVariant), D 2.
    int boardCode() const { return m_boardCode; }
    bool boardVariant() const { return m_boardVariant; }
    int productNumber() const { return m_productNumber; }
    int revisionNumber() const { return m_revisionNumber; }
    int unitNumber() const { return m_unitNumber; }

    // (product number, revision number): what filters and instruments compare.
    QPair<int, int> productKey() const { return qMakePair(m_productNumber, m_revisionNumber); }

    // The first nine characters rebuilt ("ZVAH00901"); empty when invalid.
    QString prefixText() const;
    // The prefix and the unit number ("0042") or "XXXX"; empty when invalid.
    QString fullText() const;

private:
    bool parse(const QString& text);

    bool m_valid = false;
    bool m_unitUnassigned = false;
    int m_classCode = 0;
    int m_boardCode = 0;
    bool m_boardVariant = false;
    int m_productNumber = 0;
    int m_revisionNumber = 0;
    int m_unitNumber = 0;
};
