#pragma once

#include <QString>

// Checks that a file can be written where the command will write it, before any device is
// read: a missing or read-only folder, or a folder in the file's place.
class CliOutputFile
{
public:
    // The reason the file cannot be written, or empty.
    static QString check(const QString& path);
};
