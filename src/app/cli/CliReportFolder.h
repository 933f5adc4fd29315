#pragma once

#include <QString>

class VYRTestReport;

// --report-dir DIR: each unit's record as its own file, SERIAL-YYYYMMDDTHHMMSSZ-OUTCOME.json
// (the serial number, the start in UTC, the outcome: "ZVDH051020008-20261213T140203Z-PASS.json"),
// written atomically into a folder created when missing. A name already taken gets "-2", "-3" …
// before ".json": an older record is never replaced.
class CliReportFolder
{
public:
    explicit CliReportFolder(const QString& path);

    // Creates the folder (and its parents); false with `error` set when it cannot.
    bool prepare(QString& error) const;
    // Writes the record; answers the file written, or an empty string with `error` set.
    QString write(const VYRTestReport& report, QString& error) const;

    // The file name without the folder and without the "-2" of a taken name. Characters of the
    // serial number other than letters, digits, "-" and "_" become "_": a serial number comes
    // from the command line or a device and must not lead out of the folder.
    static QString fileName(const VYRTestReport& report);

private:
    QString freePath(const VYRTestReport& report) const;

    QString m_path;
};
