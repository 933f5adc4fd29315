#pragma once

#include "vyr/VYRBatchWorker.h"

#include <QGroupBox>
#include <QPointer>
#include <memory>

class Device;
class QLabel;
class QProgressBar;
class VYRDevice;
class VYRDocument;

// One device of a batch: the worker thread that configures it and the row that shows how far
// it got. The worker never touches the row; it posts events to this object, which the GUI
// thread handles in posting order.
class VYRBatchUIDevice : public VYRBatchWorker
{
    Q_OBJECT
public:
    VYRBatchUIDevice(std::shared_ptr<VYRDevice> instrument, std::shared_ptr<Device> device,
                     VYRDocument* document, VYRBatchJob::Mode mode);
    // Waits for the worker, then removes the row.
    ~VYRBatchUIDevice() override;

    QGroupBox* widget() const { return m_pGroupBox; }
    QLabel* phaseLabel() const { return m_pPhaseLabel; }
    QLabel* messageLabel() const { return m_pMessageLabel; }
    QProgressBar* progressBar() const { return m_pProgressBar; }
    QLabel* iconLabel() const { return m_pIconLabel; }
    // The picture the row shows (":error.png" after a failure).
    QString picture() const { return m_picture; }
    // The picture of a job state.
    static QString pictureFor(VYRBatchJob::State state);

    bool event(QEvent* e) override;

    void begin(int maximum) override;
    void setMessage(const QString& text) override;
    void setProgress(int value) override;
    void phase(const QString& name) override;
    void state(VYRBatchJob::State state, const DeviceResult& result) override;
    void title(const QString& text) override;

private:
    void buildRow();
    // The progress bar at the row's end: full for success, red where it stopped for a failure.
    void showEnd(const QString& picture);
    QString completedText() const;
    void post(QEvent* e);
    bool handle(QEvent* e);

    // Read on the worker thread only, once it has connected.
    std::shared_ptr<VYRDevice> m_pInstrument;
    VYRBatchJob::Mode m_mode;
    // Worker thread: "All" got past its programs.
    bool m_programsWritten = false;
    QString m_picture;
    QPointer<QGroupBox> m_pGroupBox;
    QLabel* m_pPhaseLabel = nullptr;
    QLabel* m_pMessageLabel = nullptr;
    QProgressBar* m_pProgressBar = nullptr;
    QLabel* m_pIconLabel = nullptr;
};
