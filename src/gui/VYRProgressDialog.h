#pragma once

#include "vyr/VYRIProgress.h"

#include <QPointer>
#include <QProgressDialog>

class QWidget;

// Shows the progress of an upload or download that runs on the GUI thread: a window-modal
// progress dialog without cancel or close button, which keeps the window painted by handling
// pending events for a moment at every report. For the GUI thread only.
class VYRProgressDialog : public VYRIProgress
{
public:
    explicit VYRProgressDialog(QWidget* parent);
    // Hides the dialog and leaves its deletion to the event loop.
    ~VYRProgressDialog() override;

    VYRProgressDialog(const VYRProgressDialog&) = delete;
    VYRProgressDialog& operator=(const VYRProgressDialog&) = delete;

    void begin(int maximum) override;
    // Both require begin() to have been called.
    void setMessage(const QString& text) override;
    void setProgress(int value) override;

    QProgressDialog* progressDialog() const { return m_pProgressDialog; }

private:
    static void keepPainted();

    QPointer<QWidget> m_pParent;
    QPointer<QProgressDialog> m_pProgressDialog;
};
