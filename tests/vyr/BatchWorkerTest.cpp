/*
 * Runs one VYRBatchJob per data row against a simulated device bench through
 * VYRBatchWorker::runAll. It checks the ordered job states, the worker's result, the failed serial
 * list and the summary text. RecordingWorker stores each state report under a mutex, because the
 * reports arrive from the worker thread and the test reads them afterwards. The environment and
 * its document are built once, shared by all rows and released at the end.
 */
#include "DeviceBench.h"
#include "DeviceTestEnvironment.h"
#include "TestRegistry.h"
#include "programs/VYRSimpleProgram.h"
#include "vyr/VYRBatchWorker.h"

#include <QMutex>
#include <QTest>

namespace {
using State = VYRBatchJob::State;

// Keeps the states a job reported, with the result of each, from the worker thread.
class RecordingWorker : public VYRBatchWorker
{
public:
    using VYRBatchWorker::VYRBatchWorker;

    void begin(int) override {}
    void setMessage(const QString&) override {}
    void setProgress(int) override {}
    void phase(const QString&) override {}
    void title(const QString&) override {}
    // Called from the worker thread. One lock covers both appends, so index i of the results
    // always belongs to index i of the states.
    void state(State state, const DeviceResult& result) override
    {
        QMutexLocker lock(&m_mutex);
        m_states << state;
        m_results << result;
    }

    // Returns a copy taken under the lock, so the test may read it while the worker could still
    // append.
    QList<State> states() const
    {
        QMutexLocker lock(&m_mutex);
        return m_states;
    }
    QList<DeviceResult> results() const
    {
        QMutexLocker lock(&m_mutex);
        return m_results;
    }

private:
    mutable QMutex m_mutex;
    QList<State> m_states;
    QList<DeviceResult> m_results;
};
} // namespace

// Lets QTest store and compare QList<State> as a data column.
Q_DECLARE_METATYPE(QList<VYRBatchJob::State>)

// A batch as both the batch tab and tarvo-cli run it: the job's states in order, the worker's
// result and the summary line.
class BatchWorkerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DeviceTestEnvironment> m_pEnvironment;

private slots:
    // Built once for every row; each job receives a pointer to this same document.
    void initTestCase()
    {
        m_pEnvironment = std::make_unique<DeviceTestEnvironment>();
        auto program = std::make_shared<VYRSimpleProgram>(QStringLiteral("Relax"));
        program->addEntry(10, 60);
        m_pEnvironment->document().addProgram(program);
    }
    void cleanupTestCase() { m_pEnvironment.reset(); }

    void statesEndTheJob_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<State>>("states");
        QTest::newRow("programs") << int(VYRBatchJob::Programs)
                                  << QList<State>{State::Connecting, State::Programs, State::Completed};
        // Without an application descriptor the device refuses the UI upload.
        QTest::newRow("UI without a descriptor fails")
            << int(VYRBatchJob::UserInterface)
            << QList<State>{State::Connecting, State::UserInterface, State::Failed};
        // All runs the programs step first and stops at the UI step, so the failure still leaves
        // Programs in the state list.
        QTest::newRow("all stops at the failing UI")
            << int(VYRBatchJob::All)
            << QList<State>{State::Connecting, State::Programs, State::UserInterface, State::Failed};
    }
    void statesEndTheJob()
    {
        QFETCH(int, mode);
        QFETCH(QList<State>, states);
        const QString serial = QStringLiteral("ZVBH016010005");
        DeviceBench bench(serial);
        VYRBatchJob job(std::make_shared<VYRDevice>(), bench.device(), &m_pEnvironment->document(),
                        VYRBatchJob::Mode(mode));
        RecordingWorker worker(job, serial);
        int idleCalls = 0;
        // runAll calls the idle callback while it waits for the worker; the test expects at least
        // one call and a finished worker once it returns.
        VYRBatchWorker::runAll({&worker}, [&idleCalls] {
            ++idleCalls;
            QThread::msleep(1);
        });
        QVERIFY(worker.isFinished());
        QCOMPARE(worker.states(), states);
        // A row fails exactly when its last expected state is Failed, and that one flag drives
        // every check below.
        const bool failed = states.last() == State::Failed;
        QCOMPARE(worker.result().isOk(), !failed);
        // Only the failure carries a result, and it is the worker's.
        QCOMPARE(worker.results().last().isOk(), !failed);
        if (failed)
            QCOMPARE(worker.results().last().message(), worker.result().message());
        QCOMPARE(VYRBatchWorker::failedSerials({&worker}), failed ? QStringList{serial} : QStringList());
        // After the counts, the summary names each failed serial, e.g. "0 of 1 devices configured;
        // 1 failed: ZVBH016010005".
        QCOMPARE(VYRBatchWorker::summary({&worker}),
                 failed ? QStringLiteral("0 of 1 devices configured; 1 failed: %1").arg(serial)
                        : QStringLiteral("1 of 1 devices configured."));
        QVERIFY(idleCalls > 0);
    }
};

TARVO_TEST_CLASS(BatchWorkerTest)
#include "BatchWorkerTest.moc"
