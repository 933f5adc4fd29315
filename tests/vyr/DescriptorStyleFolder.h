#pragma once

#include "styling/VYRStyling.h"
#include "vyr/VYRApplicationDescriptor.h"

#include <QTemporaryDir>
#include <memory>

// A temporary style folder holding every picture a (model, firmware) pair needs, each a solid
// colour of its own, and a styling pointing at it whose fonts pass the device limits.
class DescriptorStyleFolder
{
public:
    DescriptorStyleFolder(const DeviceDescriptor& descriptor, const FirmwareVersion& version);

    const VYRStyling& styling() const { return m_styling; }
    VYRStyling& styling() { return m_styling; }
    QString path() const { return m_dir.path(); }

    static QColor splashColour() { return QColor(5, 6, 7); }
    // The colour of the icon at a position in the table.
    static QColor iconColour(int position) { return QColor(position, 100, 200); }
    // Each colour key holds a colour that names it: (key, key + 1, key + 2).
    static QColor keyColour(int key) { return QColor(key, key + 1, key + 2); }

    static QFont passingFont();

private:
    QTemporaryDir m_dir;
    VYRStyling m_styling;
};
