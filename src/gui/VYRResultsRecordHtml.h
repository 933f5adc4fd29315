#pragma once

#include <QJsonObject>
#include <QString>

// A stored production-test record shown as the Auto Test tab's HTML report shows a finished run:
// the header, the coloured log replayed from the record's steps and its waveforms as pictures.
class VYRResultsRecordHtml
{
public:
    static QString html(const QJsonObject& record);
};
