#pragma once

#include <QProgressDialog>

// The window a transfer shows its progress in. It cannot be closed by the user (Esc, the
// window manager's close button): the transfer owns it and hides it when the work is over.
class VYRTransferProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    explicit VYRTransferProgressDialog(QWidget* parent);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
};
