/*
 * Tests reading and writing of program lists through VYRDocument and VYRProgramListFormat. Each
 * line holds a name, optionally followed by '::' and flag letters, and then tab-separated
 * frequency:duration entries. Data-driven rows feed text or raw file bytes into parseList or
 * loadListFile. Each row then checks the return value, the error text and the resulting document,
 * which describe() flattens to one comparable string. Save tests write through saveListFile and
 * read the file back, checking both the exact text and that values and names survive. All files
 * live in one QTemporaryDir, which initTestCase must find valid before the other slots use it.
 */
#include "TestRegistry.h"
#include "programs/VYRCombinationProgram.h"
#include "programs/VYRDocument.h"
#include "programs/VYRListFileReader.h"
#include "programs/VYRProgramListFormat.h"
#include "programs/VYRSimpleProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Lowers the process's file size limit for its lifetime; writes beyond it fail with EFBIG.
class FileSizeLimit
{
public:
    // Keeps the current limits and the SIGXFSZ handler so the destructor can put both back.
    // Exceeding RLIMIT_FSIZE normally raises SIGXFSZ, whose default action ends the process. With
    // the signal ignored, the write fails with EFBIG instead. Only the soft limit changes: the
    // hard limit is copied from m_old unchanged.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the handler, so by the time SIGXFSZ regains its default action the
    // lowered limit no longer applies.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    // Holds both the soft and the hard limit as they were before the constructor lowered the soft
    // one.
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
#endif

using Entries = VYRIProgram::Entries;

// All bytes of a literal, zero bytes included, without the terminating one.
template <int N> QByteArray bytesOf(const char (&text)[N])
{
    // N counts the terminating zero, so "ab\0c" has N = 5 and yields the 4 bytes a, b, 0, c.
    // Building from a plain const char* without a length would stop at the first embedded zero.
    return QByteArray(text, N - 1);
}

// Returns an empty string when the file cannot be opened, so a missing file compares like an empty
// one. Also reads Qt resource paths such as ":/basiclist.txt". Bytes are decoded as UTF-8.
QString readAll(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// One line per program in getPrograms() order: name|flags, then |frequency:duration for each
// entry. Frequencies use 'g' with 17 significant digits, so distinct doubles never print alike.
// For example, 95 stays "95" but 0.05 prints as "0.050000000000000003". An empty document gives an
// empty string.
QString describe(const VYRDocument& document)
{
    QString text;
    for (const auto& pProgram : document.getPrograms()) {
        text += pProgram->getName() + QLatin1Char('|') + QString::number(pProgram->getFlags());
        for (const VYRIProgram::Entry& entry : pProgram->getEntries())
            text += QStringLiteral("|%1:%2").arg(entry.frequency, 0, 'g', 17).arg(entry.duration);
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

class ProgramListTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every other slot. On platforms where native settings are files, redirecting the
    // user-scope native path keeps any settings written during the tests inside the temporary
    // directory.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    }

    // Columns: input text, expected describe() output, and ok, which must equal both parseList's
    // return value and errors.isEmpty(). Flag letters map as B = 1, M = 2, D = 4, in any case. So
    // "bmd" gives 7, and in "X::dq::b" only the d of the second piece counts, giving 4. An entry
    // without ':' gets a duration of 180.
    void parsesLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // describe() of the resulting document
        QTest::addColumn<bool>("ok");

        QTest::newRow("flags any case, bare frequency gets 180 s") << "Pain::bmd\t95\t100:60"
                                                                   << "Pain|7|95:180|100:60\n"
                                                                   << true;
        QTest::newRow("semicolons removed") << "Name;x\t5"
                                            << "Namex|0|5:180\n"
                                            << true;
        QTest::newRow("flags ignore other letters, third piece ignored") << "X::dq::b\t5:1"
                                                                         << "X|4|5:1\n"
                                                                         << true;
        QTest::newRow("empty flag field") << "Y::\t5:1"
                                          << "Y|0|5:1\n"
                                          << true;
        // 0.04 lies under the 0.05 Hz floor and is dropped, while -20 is kept as 20, leaving one
        // entry.
        QTest::newRow("floor and absolute value") << "P\t0.04:60\t-20:60"
                                                  << "P|0|20:60\n"
                                                  << true;
        // The floor itself is kept; the long digits come only from describe()'s 17-digit format.
        QTest::newRow("floor boundary kept") << "P\t0.05:1"
                                             << "P|0|0.050000000000000003:1\n"
                                             << true;
        // A line whose entries all drop out adds no program, yet parseList still reports success.
        QTest::newRow("only entry 0 Hz: not entered") << "Zero\t0:60"
                                                      << "" << true;
        QTest::newRow("name without entries: not entered") << "Lonely"
                                                           << "" << true;
        // The 60 n's plus surrounding spaces are trimmed first, then cut to 50 characters.
        QTest::newRow("trimmed name, cut to 50")
            << QStringLiteral("  %1  \t1").arg(QString(60, QLatin1Char('n')))
            << QString(50, QLatin1Char('n')) + "|0|1:180\n"
            << true;
        // Consecutive tabs give no empty entry, spaces around " 3 " are tolerated, CR is ignored
        // and blank lines add nothing.
        QTest::newRow("runs of tabs, CR and blank lines") << "A\t\t1:2\r\n\n\nB\t 3 \t\r"
                                                          << "A|0|1:2\nB|0|3:180\n"
                                                          << true;
        QTest::newRow("exponent frequency") << "E\t1.5e3:10"
                                            << "E|0|1500:10\n"
                                            << true;
        // Only the bad entry is dropped; the same line's later entry 5 still makes program D, but
        // ok turns false.
        QTest::newRow("bad duration") << "D\t10:abc\t5"
                                      << "D|0|5:180\n"
                                      << false;
        // With both halves of "x:abc" bad, only the duration is reported (see
        // messagesNameTheLine), and the line gives no program.
        QTest::newRow("bad both: duration wins") << "D\tx:abc"
                                                 << "" << false;
        QTest::newRow("bad frequency") << "F\tx:10\t7:1"
                                       << "F|0|7:1\n"
                                       << false;
        // A bad line does not stop parsing; "Good" on the next line still becomes a program.
        QTest::newRow("later lines kept after a bad line") << "Bad\tq\nGood\t3:4"
                                                           << "Good|0|3:4\n"
                                                           << false;
        // The second S replaces the first rather than adding entries to it.
        QTest::newRow("same name twice: last line wins") << "S\t1\nS\t2:2"
                                                         << "S|0|2:2\n"
                                                         << true;
        // Numbers to the reader, but no frequency a device can play.
        QTest::newRow("nan frequency") << "N\tnan:60\t5"
                                       << "N|0|5:180\n"
                                       << false;
        // inf and -inf both count as errors; -inf is not turned positive the way -20 is.
        QTest::newRow("infinite frequency") << "I\tinf\t-inf:2\t5:1"
                                            << "I|0|5:1\n"
                                            << false;
    }

    // A line that gives no program is named, the good programs are kept.
    void linesWithoutProgramAreNamed_data()
    {
        // The third parseList argument collects one message per non-blank line that gives no
        // program. These messages never go into errors, and parseList still returns true.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lost");
        QTest::addColumn<QString>("expected");
        QTest::newRow("spaces instead of tabs")
            << "Good\t1:2\nProg A 100:60"
            << QStringList{"line 2 has no frequency entry (entries are separated by tabs)"} << "Good|0|1:2\n";
        // Entries below the floor (0.01, 0) get a different message from a line with no tab at
        // all.
        QTest::newRow("only frequencies below the floor")
            << "Low\t0.01:60\t0:5\nGood\t3" << QStringList{"line 1 has no frequency of 0.05 Hz or more"}
            << "Good|0|3:180\n";
        QTest::newRow("blank and white-space lines are no loss")
            << "A\t1\n\n   \n\t\r\nB\t2" << QStringList() << "A|0|1:180\nB|0|2:180\n";
        // The first ten lines are named one by one; the 13 lines of the last row leave 13 - 10 = 3
        // for the closing count.
        QStringList many;
        for (int line = 1; line <= 10; ++line)
            many
                << QStringLiteral("line %1 has no frequency entry (entries are separated by tabs)").arg(line);
        // "x 1" separates with a space, not a tab, so each of the 13 lines has no entry; expected
        // describe() is empty.
        QTest::newRow("ten named, then counted")
            << QStringLiteral("x 1\n").repeated(13) << (many << "3 more lines give no program") << "";
    }
    // Besides the lost lines, this demands success and an empty errors string, so these losses are
    // not counted as errors.
    void linesWithoutProgramAreNamed()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lost);
        QFETCH(QString, expected);
        VYRDocument document;
        QString errors;
        QStringList actual;
        QVERIFY(document.parseList(text, errors, &actual));
        QCOMPARE(errors, QString());
        QCOMPARE(actual, lost);
        QCOMPARE(describe(document), expected);
    }

#ifdef Q_OS_LINUX
    // Only files and pipes are lists; a pipe nobody writes to is given up, not waited for.
    void nonRegularFiles()
    {
        // A folder and a character device are refused with distinct messages before anything is
        // read.
        VYRDocument document;
        QString errors;
        QVERIFY(!document.loadListFile(m_dir.path(), errors));
        QCOMPARE(errors, QStringLiteral("\"%1\" is not a list file (a folder).").arg(m_dir.path()));
        QVERIFY(!document.loadListFile("/dev/zero", errors));
        QCOMPARE(errors, QStringLiteral("\"/dev/zero\" is not a list file (neither a file nor a pipe)."));

        const QString fifo = m_dir.filePath(QStringLiteral("fifo"));
        // mkfifo returns 0 on success; 0600 lets only the current user open it.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Opening a FIFO for reading normally blocks until a writer opens it, so the elapsed-time
        // bound fails if the load never gives up.
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!document.loadListFile(fifo, errors));
        QVERIFY(timer.elapsed() < 3 * VYRListFileReader::PipeIdleMs);
        QCOMPARE(errors,
                 QStringLiteral("\"%1\" is a pipe that sent nothing for 5 s; nothing was read.").arg(fifo));

        // A pipe with a writer is read to its end.
        QProcess writer;
        // The shell's open for writing blocks until the reader opens the FIFO, so the writer must
        // be started before loadListFile and only waited for afterwards.
        writer.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"), QStringLiteral("printf 'P\\t7:8\\n' > '%1'").arg(fifo)});
        QVERIFY(writer.waitForStarted());
        QVERIFY2(document.loadListFile(fifo, errors), qPrintable(errors));
        QVERIFY(writer.waitForFinished());
        QCOMPARE(describe(document), QStringLiteral("P|0|7:8\n"));
        // The earlier failed loads added nothing, so the one program read from the pipe is the
        // only one.
        QCOMPARE(document.getProgramCount(), 1);

        // An endless pipe ends at the size limit; the writer ends when the pipe closes.
        const QString endless = m_dir.filePath(QStringLiteral("endless"));
        QCOMPARE(::mkfifo(QFile::encodeName(endless).constData(), 0600), 0);
        // cat writes zeros without end; the load must stop at the size limit. Once the reading end
        // closes, cat's next write fails with SIGPIPE, which lets waitForFinished return.
        writer.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"), QStringLiteral("cat /dev/zero > '%1'").arg(endless)});
        QVERIFY(writer.waitForStarted());
        QVERIFY(!document.loadListFile(endless, errors));
        QCOMPARE(errors,
                 QStringLiteral("\"%1\" is larger than 64 MB, too large for a program list.").arg(endless));
        QVERIFY(writer.waitForFinished());
    }
#endif

    // ok is compared twice: once against the return value and once against whether any error text
    // was produced.
    void parsesLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(bool, ok);
        VYRDocument document;
        QString errors;
        QCOMPARE(document.parseList(text, errors), ok);
        QCOMPARE(errors.isEmpty(), ok);
        QCOMPARE(describe(document), expected);
    }

    // Each row's errors column is the whole expected text, including the trailing line feed.
    void messagesNameTheLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("errors");
        QTest::newRow("duration on line 1") << "A\t10:abc"
                                            << "Invalid duration entry [line 1].\n";
        QTest::newRow("duration only, for x:abc") << "A\tx:abc"
                                                  << "Invalid duration entry [line 1].\n";
        QTest::newRow("blank lines do not count") << "A\t1\n\n\nB\tzz"
                                                  << "Invalid frequency entry [line 2].\n";
    }

    void messagesNameTheLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, errors);
        VYRDocument document;
        QString actual;
        QVERIFY(!document.parseList(text, actual));
        QCOMPARE(actual, errors);
    }

    // The file's bytes as they are, zero bytes included: a zero byte refuses its line with a
    // message instead of silently ending the list there.
    void zeroBytesRefuseTheirLine_data()
    {
        // Rows are raw bytes written to a file, because a zero byte must reach loadListFile
        // unchanged.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("errors");
        QTest::newRow("in a name") << bytesOf("Alpha\t10:60\nBe\0ta\t20:60\nGamma\t30:60\n")
                                   << "Alpha|0|10:60\nGamma|0|30:60\n"
                                   << "Invalid zero byte [line 2].\n";
        QTest::newRow("in an entry, text after it decoded")
            << bytesOf("A\t1:1\t2\0:2\nG\xC3\xBC\t3:3") << "G\u00fc|0|3:3\n"
            << "Invalid zero byte [line 1].\n";
        // A line holding only a zero byte is numbered and reported, unlike a blank line.
        QTest::newRow("alone on a line") << bytesOf("A\t1:1\n\0\nB\t2:2") << "A|0|1:1\nB|0|2:2\n"
                                         << "Invalid zero byte [line 2].\n";
    }

    void zeroBytesRefuseTheirLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QFETCH(QString, errors);
        // Each row reopens zero.txt with WriteOnly, which truncates the previous row's bytes.
        const QString fileName = m_dir.filePath(QStringLiteral("zero.txt"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Comparing the written count with the size proves the embedded zeros reached the file.
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        file.close();
        VYRDocument document;
        QString actual;
        QVERIFY(!document.loadListFile(fileName, actual));
        QCOMPARE(actual, errors);
        QCOMPARE(describe(document), expected);
    }

    void oversizedFilesAreRefused_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("file over the limit") << m_dir.filePath(QStringLiteral("huge.txt"));
    }

    void oversizedFilesAreRefused()
    {
        QFETCH(QString, fileName);
        // Paths under /dev/ are loaded as given; any other path is created first.
        if (!fileName.startsWith(QLatin1String("/dev/"))) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte over MaximumFileSize is the smallest size that must be refused. Resizing
            // without writing leaves a sparse file on most file systems, so little disk is used.
            QVERIFY(file.resize(VYRProgramListFormat::MaximumFileSize + 1)); // sparse, no real data
        }
        VYRDocument document;
        QString errors;
        QVERIFY(!document.loadListFile(fileName, errors));
        QCOMPARE(errors,
                 QStringLiteral("\"%1\" is larger than 64 MB, too large for a program list.").arg(fileName));
        // A refused file adds no programs.
        QCOMPARE(document.getProgramCount(), 0);
    }

    // One line with 12 bad entries yields only ten messages. The trailing good entry 5 still makes
    // the program, with the default 180.
    void atMostTenMessagesAreKept()
    {
        QString text = QStringLiteral("Many");
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("\tbad");
        text += QStringLiteral("\t5");
        VYRDocument document;
        QString errors;
        QVERIFY(!document.parseList(text, errors));
        QCOMPARE(errors, QStringLiteral("Invalid frequency entry [line 1].\n").repeated(10));
        QCOMPARE(describe(document), QStringLiteral("Many|0|5:180\n"));

        // The limit counts the line feeds the caller's text already holds.
        QString prefilled = QStringLiteral("x\n").repeated(9);
        QVERIFY(!document.parseList(QStringLiteral("A\tq\tq"), prefilled));
        QCOMPARE(prefilled.count(QLatin1Char('\n')), 10);
    }

    // A read program replaces the stored one of the same name completely, both entries and flags
    // (4 becomes 0). Programs of other names stay, leaving a count of 2.
    void readingReplacesProgramOfTheSameName()
    {
        VYRDocument document;
        const auto pOld = std::make_shared<VYRSimpleProgram>(QStringLiteral("Cold"), 4);
        pOld->addEntry(1, 1);
        document.addProgram(pOld);
        document.addProgram(std::make_shared<VYRSimpleProgram>(QStringLiteral("Other")));
        QString errors;
        QVERIFY(document.parseList(QStringLiteral("Cold\t9:9"), errors));
        QCOMPARE(document.getProgramCount(), 2);
        QCOMPARE(document.getProgram(QStringLiteral("Cold"))->getEntries(), Entries({{9, 9}}));
        QCOMPARE(document.getProgram(QStringLiteral("Cold"))->getFlags(), 0);
    }

    // The expected text shows lines ordered by name, not by insertion order (B was added first).
    // Flags are written as capital letters in B, M, D order after "::" and left out when 0.
    // Durations are written as stored, even -5. There is no line feed after the last line.
    void writesListText()
    {
        VYRDocument document;
        auto pB = std::make_shared<VYRSimpleProgram>(QStringLiteral("B"), 7);
        pB->addEntry(1234567.891, 60);
        pB->addEntry(0.0015, 1);
        pB->addEntry(518.3, 180);
        document.addProgram(pB);
        auto pA = std::make_shared<VYRSimpleProgram>(QStringLiteral(".A"), 4);
        pA->addEntry(95, 180);
        document.addProgram(pA);
        auto pM = std::make_shared<VYRSimpleProgram>(QStringLiteral("M"), 3);
        pM->addEntry(2, -5);
        document.addProgram(pM);
        // A combination is written with its parts' entries and no flags.
        auto pC = std::make_shared<VYRCombinationProgram>(QStringLiteral("C"));
        pC->addPart(pA);
        pC->addPart(pM);
        document.addProgram(pC);

        const QString fileName = m_dir.filePath(QStringLiteral("written.txt"));
        QString errors;
        QVERIFY(document.saveListFile(fileName, errors));
        QCOMPARE(readAll(fileName), QStringLiteral(".A::D\t95:180\n"
                                                   "B::BMD\t1234567.891:60\t0.0015:1\t518.3:180\n"
                                                   "C\t95:180\t2:-5\n"
                                                   "M::BM\t2:-5"));

        VYRDocument reread;
        QVERIFY(reread.loadListFile(fileName, errors));
        // Compared with exact double equality, so the written digits must read back to the same
        // value.
        QCOMPARE(reread.getProgram(QStringLiteral("B"))->getEntries().first().frequency, 1234567.891);
        // After the round trip C is an ordinary program; nothing in the file marks it as a
        // combination.
        QVERIFY(!reread.getProgram(QStringLiteral("C"))->isCombination());
    }

    // Every frequency is written in plain digits, as many as it takes to read back the very
    // same value (files with exponents still read: see the parse rows).
    void frequenciesReadBackExactly_data()
    {
        // Each row pairs a value with the exact text written for it. 0.1 + 0.2 needs 17 digits to
        // read back equal, and 1e22 must appear with all its digits rather than an exponent.
        QTest::addColumn<double>("frequency");
        QTest::addColumn<QString>("written");
        QTest::newRow("thousandths") << 1234.567 << "1234.567";
        QTest::newRow("beyond six digits") << 123456.789 << "123456.789";
        QTest::newRow("largest device value") << 4294967.295 << "4294967.295";
        QTest::newRow("smallest device value") << 0.05 << "0.05";
        QTest::newRow("not a short decimal") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("large, no exponent") << 1e22 << "10000000000000000000000";
    }

    void frequenciesReadBackExactly()
    {
        QFETCH(double, frequency);
        QFETCH(QString, written);
        // Uses the format's write and parse directly with a name-keyed map, without a VYRDocument.
        VYRIProgram::ProgramMap programs;
        auto pProgram = std::make_shared<VYRSimpleProgram>(QStringLiteral("P"));
        pProgram->addEntry(frequency, 10);
        programs.insert(pProgram->getName(), pProgram);
        QString text;
        {
            // The inner block destroys the QTextStream, flushing its buffer into text before the
            // comparison.
            QTextStream out(&text, QIODevice::WriteOnly);
            VYRProgramListFormat::write(out, programs);
        }
        QCOMPARE(text, QStringLiteral("P\t%1:10").arg(written));
        QString errors;
        Entries read;
        // parse calls the lambda for each program it builds; with a single line, read ends up
        // holding that program's entries.
        QVERIFY(VYRProgramListFormat::parse(
            text, errors, [&read](const std::shared_ptr<VYRSimpleProgram>& p) { read = p->getEntries(); }));
        QCOMPARE(read, Entries({{frequency, 10}}));
    }

    // Names the reader would take differently are written so that they read back as written;
    // what a line cannot hold is replaced by '_'.
    void awkwardNamesReadBackAsWritten_data()
    {
        // line is the exact file text after saving, and readBack is the name after loading it
        // again. An empty name is written as a bare "::". A name containing "::" has its first
        // colon replaced, so "Flag::BMD" becomes "Flag_:BMD" and is not read as flags.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("empty name") << "" << 0 << "::\t10:60\t20:60"
                                    << "";
        QTest::newRow("empty name with flags") << "" << 5 << "::BD\t10:60\t20:60"
                                               << "";
        QTest::newRow("looks like flags") << "Flag::BMD" << 0 << "Flag_:BMD\t10:60\t20:60"
                                          << "Flag_:BMD";
        // With flags set, the trailing colon of "Ratio:" would run into "::B", so it becomes '_'.
        // Without flags, the next row shows it kept.
        QTest::newRow("colon before the flags") << "Ratio:" << 1 << "Ratio_::B\t10:60\t20:60"
                                                << "Ratio_";
        QTest::newRow("colon without flags kept") << "Ratio:" << 0 << "Ratio:\t10:60\t20:60"
                                                  << "Ratio:";
        // The first field is always taken as the name, so a name shaped like an entry needs no
        // change.
        QTest::newRow("looks like an entry") << "10:60" << 0 << "10:60\t10:60\t20:60"
                                             << "10:60";
        QTest::newRow("tab") << "Tab\there" << 0 << "Tab_here\t10:60\t20:60"
                             << "Tab_here";
        QTest::newRow("line feed") << "Line\nfeed" << 2 << "Line_feed::M\t10:60\t20:60"
                                   << "Line_feed";
        QTest::newRow("semicolon") << "a;b" << 0 << "a_b\t10:60\t20:60"
                                   << "a_b";
        QTest::newRow("zero character")
            << QStringLiteral("Ze") + QChar(0) + "ro" << 0 << "Ze_ro\t10:60\t20:60"
            << "Ze_ro";
        QTest::newRow("surrounding white space") << " \t padded \n"
                                                 << 0 << "padded\t10:60\t20:60"
                                                 << "padded";
        // The 52 characters are cut to 50, giving 49 x's and a space, and trimming leaves the 49
        // x's.
        QTest::newRow("too long") << QString(49, 'x') + " yz" << 0 << QString(49, 'x') + "\t10:60\t20:60"
                                  << QString(49, 'x');
    }

    // The saved text must match exactly, and the reload must succeed with the same flags and both
    // entries.
    void awkwardNamesReadBackAsWritten()
    {
        QFETCH(QString, name);
        QFETCH(int, flags);
        QFETCH(QString, line);
        QFETCH(QString, readBack);
        VYRDocument document;
        auto pProgram = std::make_shared<VYRSimpleProgram>(name, flags);
        pProgram->addEntry(10, 60);
        pProgram->addEntry(20, 60);
        document.addProgram(pProgram);
        const QString fileName = m_dir.filePath(QStringLiteral("awkward.txt"));
        QString errors;
        QVERIFY(document.saveListFile(fileName, errors));
        QCOMPARE(readAll(fileName), line);
        VYRDocument reread;
        QVERIFY2(reread.loadListFile(fileName, errors), qPrintable(errors));
        QCOMPARE(describe(reread), QStringLiteral("%1|%2|10:60|20:60\n").arg(readBack).arg(flags));
    }

    // A replaced name never takes the line of another program: it gives way with a number.
    void renamedProgramsStayDistinct()
    {
        VYRDocument document;
        // Writing maps both "a;b" and "a\tb" to "a_b", which collides with the real "a_b". The
        // real one keeps the plain name and the others get " (2)" and " (3)".
        for (const QString name : {"a;b", "a_b", "a\tb", ""}) {
            auto pProgram = std::make_shared<VYRSimpleProgram>(name);
            pProgram->addEntry(1, 1);
            document.addProgram(pProgram);
        }
        const QString fileName = m_dir.filePath(QStringLiteral("distinct.txt"));
        QString errors;
        QVERIFY(document.saveListFile(fileName, errors));
        VYRDocument reread;
        QVERIFY(reread.loadListFile(fileName, errors));
        QCOMPARE(reread.getProgramNames(), QStringList({"", "a_b", "a_b (2)", "a_b (3)"}));

        using Renames = QList<QPair<QString, QString>>;
        // Renames come in name order: '\t' sorts before ';', so "a\tb" takes (2) and "a;b" takes
        // (3). Each pair is old name, new name. The document's names then match what the file
        // would give.
        QCOMPARE(document.makeNamesWritable(), Renames({{"a\tb", "a_b (2)"}, {"a;b", "a_b (3)"}}));
        QCOMPARE(document.getProgramNames(), reread.getProgramNames());
        QCOMPARE(document.getProgram("a_b (2)")->getName(), QStringLiteral("a_b (2)"));
        // A second call finds every name already writable and renames nothing.
        QVERIFY(document.makeNamesWritable().isEmpty());
    }

    // Names beyond ASCII must come back identical, so saving and loading must use the same
    // encoding.
    void nonAsciiNamesSurviveSaveAndLoad()
    {
        VYRDocument document;
        auto pProgram = std::make_shared<VYRSimpleProgram>(QStringLiteral("Rücken \u03b1"));
        pProgram->addEntry(10, 10);
        document.addProgram(pProgram);
        const QString fileName = m_dir.filePath(QStringLiteral("utf8.txt"));
        QString errors;
        QVERIFY(document.saveListFile(fileName, errors));
        VYRDocument reread;
        QVERIFY(reread.loadListFile(fileName, errors));
        QCOMPARE(reread.getProgramNames(), QStringList({QStringLiteral("Rücken \u03b1")}));
    }

    // The load message replaces the earlier "old text" and carries the system's reason in
    // parentheses. For a save only the prefix is checked, since the reason may differ. The failed
    // load leaves the document as it was.
    void unopenableFilesAreReported()
    {
        VYRDocument document;
        document.addProgram(std::make_shared<VYRSimpleProgram>(QStringLiteral("Keep")));
        QString errors = QStringLiteral("old text");
        const QString missing = m_dir.filePath(QStringLiteral("missing/list.txt"));
        // The reason follows the fixed text.
        QVERIFY(!document.loadListFile(missing, errors));
        QCOMPARE(errors, QStringLiteral("Unable to open \"%1\". (No such file or directory)").arg(missing));
        QVERIFY(!document.saveListFile(missing, errors));
        QVERIFY2(errors.startsWith(QStringLiteral("Unable to open \"%1\". (").arg(missing)),
                 qPrintable(errors));
        QCOMPARE(document.getProgramNames(), QStringList({"Keep"}));
    }

    void failedSaveLeavesOldFile()
    {
#ifdef Q_OS_UNIX
        const QString fileName = m_dir.filePath(QStringLiteral("kept.txt"));
        {
            QFile old(fileName);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // The old file is written before the limit is set, and its 7 bytes are well under 64
            // anyway.
            old.write("Old\t1:1");
        }
        VYRDocument document;
        auto pProgram = std::make_shared<VYRSimpleProgram>(QStringLiteral("New"));
        // 100 entries of "1000:180" and up far exceed the 64-byte limit, so the save must fail
        // partway.
        for (int i = 0; i < 100; ++i)
            pProgram->addEntry(1000 + i, 180);
        document.addProgram(pProgram);
        QString errors;
        {
            // Writes past 64 bytes fail (as on a full disk) while the limit holds.
            FileSizeLimit limit(64);
            QVERIFY(!document.saveListFile(fileName, errors));
        }
        QCOMPARE(errors, QStringLiteral("Unable to write \"%1\".").arg(fileName));
        QCOMPARE(readAll(fileName), QStringLiteral("Old\t1:1"));
        // Besides the old content staying intact, no other file matching kept.txt* may be left
        // behind.
        QCOMPARE(QDir(m_dir.path()).entryList(QStringList{QStringLiteral("kept.txt*")}, QDir::Files),
                 QStringList{QStringLiteral("kept.txt")});
#else
        QSKIP("needs a file size limit");
#endif
    }

    // Qt resource paths to the lists built into the program, with the number of programs each must
    // hold.
    void builtInListsRoundTrip_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("count");
        QTest::newRow("basic") << ":/basiclist.txt" << 785;
        QTest::newRow("extended") << ":/extendedlist.txt" << 1920;
    }

    void builtInListsRoundTrip()
    {
        QFETCH(QString, resource);
        QFETCH(int, count);
        // The saved file is later compared byte for byte. So the original must be non-empty, have
        // no trailing line feed and no CR, matching what the writer produces.
        const QString original = readAll(resource);
        QVERIFY(!original.isEmpty());
        QVERIFY(!original.endsWith(QLatin1Char('\n')));
        QVERIFY(!original.contains(QLatin1Char('\r')));
        VYRDocument document;
        QString errors;
        QVERIFY2(document.loadListFile(resource, errors), qPrintable(errors));
        QCOMPARE(document.getProgramCount(), count);
        // Every line became a program: the lists hold no duplicate names and no empty program.
        QCOMPARE(original.count(QLatin1Char('\n')) + 1, count);

        const QString fileName = m_dir.filePath(QStringLiteral("roundtrip.txt"));
        QVERIFY(document.saveListFile(fileName, errors));
        // Exact equality shows the writer reproduces the list's order, number format and flag
        // letters.
        QCOMPARE(readAll(fileName), original);
        VYRDocument reread;
        QVERIFY(reread.loadListFile(fileName, errors));
        QCOMPARE(describe(reread), describe(document));
    }

    // Names sort with '.' before letters, so dotted programs come first, ahead of "ALS". The loop
    // holds every program to 1 to 40 entries and at most 49 name characters.
    void builtInListsHoldTheKnownPrograms()
    {
        VYRDocument document;
        QString errors;
        QVERIFY(document.loadListFile(QStringLiteral(":/extendedlist.txt"), errors));
        const QStringList names = document.getProgramNames();
        QCOMPARE(names.first().left(1), QStringLiteral("."));
        QVERIFY(names.indexOf(QStringLiteral(".Pain")) < names.indexOf(QStringLiteral("ALS")));
        const auto pCirculation = document.getProgram(QStringLiteral(".Circulation"));
        QCOMPARE(pCirculation->getFlags(), int(VYRIProgram::Dwell));
        QCOMPARE(pCirculation->getEntries().mid(0, 3), Entries({{1, 180}, {3, 180}, {5, 180}}));
        const auto pInfections = document.getProgram(QStringLiteral("Infections general"));
        QCOMPARE(pInfections->getFlags(), int(VYRIProgram::Dwell));
        QCOMPARE(pInfections->getEntries().mid(0, 2), Entries({{2.4, 180}, {20, 180}}));
        const auto pAls = document.getProgram(QStringLiteral("ALS"));
        QCOMPARE(pAls->getFlags(), 0);
        QCOMPARE(pAls->getEntries().mid(0, 3), Entries({{254, 180}, {484, 180}, {518.3, 180}}));
        for (const auto& pProgram : document.getPrograms()) {
            QVERIFY(pProgram->getEntries().size() >= 1 && pProgram->getEntries().size() <= 40);
            QVERIFY(pProgram->getName().size() <= 49);
        }
    }

private:
    // One directory serves every slot and is removed with the test object. Slots that reuse a file
    // name overwrite the previous file.
    QTemporaryDir m_dir;
};

TARVO_TEST_CLASS(ProgramListTest)
#include "ProgramListTest.moc"
