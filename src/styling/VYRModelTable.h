#pragma once

#include "styling/VYRModel.h"

#include <QVariant>
#include <QVector>

// The one table of VYR models. Traits, registries, layouts, stylings, settings and the device
// read their per-model facts from here; adding a model is adding a row.
class VYRModelTable
{
public:
    using StylingDefaults = QVector<QPair<int, QVariant>>;

    // Every model, in the order the supported pairs are walked.
    static const QList<VYRModel>& all();
    // The model of a descriptor, or null for an unknown one.
    static const VYRModel* find(const DeviceDescriptor& descriptor);

    // The value every styling key holds before a style file is read; all models share them.
    static StylingDefaults stylingDefaults();
};
