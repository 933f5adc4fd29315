#pragma once

#include "vyr/VYRIProgress.h"

#include <QCoreApplication>
#include <QString>

// Shows a device UI upload in two steps the operator can follow: the erase of the UI table,
// which takes seconds without any page moving, on a bar of its own with a line saying what
// the device does and how long it takes, then the pages on a bar of their own. Passes the
// reports on to another progress receiver (the progress dialog).
class VYRUiUploadProgress : public VYRIProgress
{
    Q_DECLARE_TR_FUNCTIONS(VYRUiUploadProgress)

public:
    // The device reports 0 to 10 while entering programming mode, 10 to 110 during the erase,
    // then one step per page.
    static constexpr int EraseEnd = 110;

    VYRUiUploadProgress(VYRIProgress& target, int eraseSeconds);

    void begin(int maximum) override;
    void setMessage(const QString& text) override;
    void setProgress(int value) override;

    // The label of the current step for the device's message.
    QString label(const QString& message) const;

private:
    VYRIProgress& m_target;
    int m_eraseSeconds;
    int m_pages = 0;
    bool m_writingPages = false;
    QString m_message;
};
