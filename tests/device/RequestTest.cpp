/*
 * Checks the request ids and copy rules of ProtocolTestRequest's base class. Ids depend on how
 * many requests the process has already made, so the first-id test reruns this executable with
 * ProbeVariable set. In that child, the static FirstIdProbe builds two requests before main runs,
 * prints their ids and exits.
 */
#include "ProtocolTestRequest.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace {
// Run in a child process before main: the first two requests of a fresh process.
const char* const ProbeVariable = "TARVO_REQUEST_ID_PROBE";

struct FirstIdProbe
{
    FirstIdProbe()
    {
        if (qEnvironmentVariableIsEmpty(ProbeVariable))
            return;
        ProtocolTestRequest first(1);
        ProtocolTestRequest second(2);
        std::printf("%d %d\n", first.id(), second.id());
        std::fflush(stdout);
        // _Exit ends the child at once, skipping main and static destructors, so only the two ids
        // reach stdout.
        std::_Exit(0);
    }
};
const FirstIdProbe s_firstIdProbe;
} // namespace

class RequestTest : public QObject
{
    Q_OBJECT

private slots:
    void firstRequestsOfAProcessAre101And102()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ProbeVariable), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("101 102"));
    }

    void copyIsAFreshRequest()
    {
        ProtocolTestRequest original(7, "ab", 2);
        original.setReceivedData("xy");
        original.setResult(DeviceResult(QStringLiteral("failed")));
        ProtocolTestRequest copy(original);
        // A copy takes the next id and starts unfinished with no data and an ok result, keeping
        // only the configured payload; clone() also gets an id of its own.
        QCOMPARE(copy.id(), original.id() + 1);
        QVERIFY(copy.receivedData().isEmpty());
        QVERIFY(!copy.isFinished());
        QVERIFY(copy.result().isOk());
        QCOMPARE(copy.payload(), QByteArray("ab"));
        const auto clone = original.clone();
        QVERIFY(clone->id() != original.id() && clone->id() != copy.id());
    }

    void failedResultFinishesTheRequest()
    {
        ProtocolTestRequest request(1);
        QVERIFY(!request.isFinished());
        const DeviceResult failure(QStringLiteral("Target device is busy"));
        request.setResult(failure);
        QVERIFY(request.isFinished());
        QCOMPARE(request.result(), failure);
        QCOMPARE(request.result().severity(), int(DeviceResult::Error));
    }
};

TARVO_TEST_CLASS(RequestTest)
#include "RequestTest.moc"
