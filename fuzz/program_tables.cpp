// The program-table downloads of the three table formats: the first input byte picks the
// format, the rest is the device's flash from the table's first page on (zeros beyond).
// What a download accepts must also survive being written as a list.
#include "ListRoundTrip.h"
#include "programs/VYRBasicProgramFormatter.h"
#include "programs/VYRDocument.h"
#include "programs/VYRExtendedProgramFormatter.h"
#include "programs/VYRFixedEntryProgramFormatter.h"
#include "vyr/VYRICommunicator.h"
#include "vyr/VYRIProgress.h"

#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

class FlashCommunicator : public VYRICommunicator
{
public:
    explicit FlashCommunicator(const QByteArray& flash)
        : m_flash(flash)
    {
    }
    void enterProgrammingMode() override {}
    void leaveProgrammingMode() override {}
    quint16 getPageSize() override { return 256; }
    void clearSession() override {}
    QByteArray readPage(quint16 page) override
    {
        // Beyond the input the flash reads 0 rather than erased 0xFF, so that the table is
        // as large as the input makes it, not 16 MB on every run.
        QByteArray data = m_flash.mid(int(page) * 256, 256);
        return data + QByteArray(256 - data.size(), '\0');
    }
    void deleteTable() override {}
    void deleteSector(quint8) override {}
    void programPage(quint16, const QByteArray&) override {}

private:
    QByteArray m_flash;
};

class SilentProgress : public VYRIProgress
{
public:
    void begin(int) override {}
    void setMessage(const QString&) override {}
    void setProgress(int) override {}
};

std::unique_ptr<VYRIProgramFormatter> formatterFor(quint8 choice)
{
    switch (choice % 3) {
    case 0:
        return std::make_unique<VYRBasicProgramFormatter>(0xE373AB);
    case 1:
        return std::make_unique<VYRExtendedProgramFormatter>(0xE37C5B);
    default:
        return std::make_unique<VYRFixedEntryProgramFormatter>(0xE3733B);
    }
}

VYRDocument* s_pDocument = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The document renders the stylings' fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // The document reads its style history from the settings: keep them away from the user's.
    static QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    static VYRDocument document;
    s_pDocument = &document;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::unique_ptr<VYRIProgramFormatter> pFormatter = formatterFor(data[0]);
    FlashCommunicator flash(QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)));
    SilentProgress progress;
    s_pDocument->clearPrograms();
    try {
        if (pFormatter->download(flash, *s_pDocument, progress).isOk())
            checkListRoundTrip(s_pDocument->getPrograms());
    } catch (const DeviceResult&) {
    }
    return 0;
}
