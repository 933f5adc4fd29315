/*
 * Parses serial number text into separate numeric fields and rebuilds upper-case text from them.
 * parse checks the length, the prefix and the letters, then the digit groups, writing fields as it
 * goes. isValid is set only at the end. The rebuild methods invert the letter-to-code mapping.
 */
#include "device/DeviceSerialNumber.h"

namespace {

// Decimal digits only: a sign or blank is not part of a serial number.
bool parseDigits(const QString& text, int& value)
{
    // Any non-digit is rejected before toInt runs, so "-12" or " 12" fails instead of parsing as a
    // number.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    value = text.toInt();
    return true;
}

} // namespace

DeviceSerialNumber::DeviceSerialNumber(const QString& text)
{
    // parse writes fields before it can still fail, so a failure part-way through resets
    // everything to the invalid default.
    if (!parse(text))
        *this = DeviceSerialNumber();
}

bool DeviceSerialNumber::parse(const QString& text)
{
    if (text.size() != 9 && text.size() != 13)
        return false;
    const QString lower = text.toLower();
    if (!lower.startsWith(QLatin1String("zv")))
        return false;

    // The letter's position picks a code through s_boardCodes: "c" is index 2, giving board code 1
    // plus the variant flag, so B and C share code 1.
    const int board = QStringLiteral("abcd").indexOf(lower.at(2));
    const int classCode = QStringLiteral("hpn").indexOf(lower.at(3));
    if (board < 0 || classCode < 0)
        return false;
    static const int s_boardCodes[] = {0, 1, 1, 2};
    m_boardCode = s_boardCodes[board];
    m_boardVariant = board == 2;
    m_classCode = classCode;

    // Digits are read from the original text; lowering only matters for the letters and for
    // "xxxx".
    if (!parseDigits(text.mid(4, 3), m_productNumber) || !parseDigits(text.mid(7, 2), m_revisionNumber))
        return false;
    if (text.size() == 13) {
        const QString unit = lower.mid(9, 4);
        // The unit is compared in lower case, so "XXXX" and "xxxx" both mark it unassigned and
        // leave the unit number at 0.
        if (unit == QLatin1String("xxxx"))
            m_unitUnassigned = true;
        else if (!parseDigits(unit, m_unitNumber))
            return false;
    }
    m_valid = true;
    return true;
}

QString DeviceSerialNumber::prefixText() const
{
    if (!m_valid)
        return QString();
    static const char* const s_boardLetters[] = {"A", "B", "D"};
    // Inverts the letter mapping: code 1 gives B unless the variant flag selects C. The output is
    // always upper case, e.g. "zvch00901" rebuilds as "ZVCH00901".
    const QString board = m_boardVariant ? QStringLiteral("C") : QLatin1String(s_boardLetters[m_boardCode]);
    return QStringLiteral("ZV%1%2%3%4")
        .arg(board)
        .arg(QStringLiteral("HPN").at(m_classCode))
        .arg(m_productNumber, 3, 10, QLatin1Char('0'))
        .arg(m_revisionNumber, 2, 10, QLatin1Char('0'));
}

QString DeviceSerialNumber::fullText() const
{
    if (!m_valid)
        return QString();
    // A 9-character serial leaves the unit number at 0 and not unassigned, so its full text ends
    // in "0000".
    return prefixText() + (m_unitUnassigned
                               ? QStringLiteral("XXXX")
                               : QStringLiteral("%1").arg(m_unitNumber, 4, 10, QLatin1Char('0')));
}
