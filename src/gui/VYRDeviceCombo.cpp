/*
 * Fills a combo box from a device holder's list and passes the user's choices back to the holder
 * as its selection.
 */
#include "gui/VYRDeviceCombo.h"

#include "device/Device.h"
#include "device/DeviceHolder.h"
#include "teststation/VYRDeviceModelName.h"

#include <QComboBox>
#include <QSignalBlocker>

void VYRDeviceCombo::bind(QComboBox* combo, DeviceHolder* holder)
{
    QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), holder,
                     [combo, holder](int index) {
                         // Index -1 comes from an emptied combo or no current entry and is not a
                         // choice.
                         if (index >= 0)
                             holder->select(combo->itemData(index).toString());
                     });
}

void VYRDeviceCombo::fill(QComboBox* combo, const DeviceHolder& holder, const QString& connectedSerial)
{
    // An empty serial becomes an empty list, so no entry gets marked.
    fill(combo, holder, connectedSerial.isEmpty() ? QStringList() : QStringList{connectedSerial});
}

void VYRDeviceCombo::fill(QComboBox* combo, const DeviceHolder& holder, const QStringList& connectedSerials)
{
    // Refilling is no choice of the user's.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const std::shared_ptr<Device>& pDevice : holder.devices()) {
        const QString serial = pDevice->serialNumber();
        const QString name = VYRDeviceModelName::caption(serial);
        const QString caption =
            connectedSerials.contains(serial) ? name + QLatin1Char(' ') + tr("(Connected)") : name;
        combo->addItem(caption, serial);
    }
    // A selection missing from the list gives -1, so no entry is current.
    combo->setCurrentIndex(combo->findData(holder.selection()));
}
