#include "gui/VYRTransferProgressDialog.h"

#include <QCloseEvent>

VYRTransferProgressDialog::VYRTransferProgressDialog(QWidget* parent)
    : QProgressDialog(parent)
{
    setCancelButton(nullptr);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
}

// Esc lands here; a device left half-written is worse than a dialog that stays.
void VYRTransferProgressDialog::reject()
{
}

void VYRTransferProgressDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
