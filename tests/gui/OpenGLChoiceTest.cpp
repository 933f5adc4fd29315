/*
 * Checks VYROpenGLChoice::applyBeforeApplication against the environment variable it names. When
 * the variable is unset, the call sets it to none and returns true. When it is set, even to an
 * empty value, the call leaves it alone and returns false. init and cleanup save and restore the
 * variable around each row.
 */
#include "TestRegistry.h"
#include "gui/VYROpenGLChoice.h"

#include <QTest>

// The OpenGL integration stays out unless the user chose one, whatever the choice.
class OpenGLChoiceTest : public QObject
{
    Q_OBJECT
private:
    QByteArray m_saved;
    // Needed because qgetenv returns an empty array both when the variable is unset and when it is
    // set but empty.
    bool m_wasSet = false;

private slots:
    void init()
    {
        m_wasSet = qEnvironmentVariableIsSet(VYROpenGLChoice::s_variable);
        m_saved = qgetenv(VYROpenGLChoice::s_variable);
    }

    void cleanup()
    {
        if (m_wasSet)
            qputenv(VYROpenGLChoice::s_variable, m_saved);
        else
            qunsetenv(VYROpenGLChoice::s_variable);
    }

    void userChoiceIsKept_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("not set") << false << QByteArray() << QByteArray("none");
        QTest::newRow("chosen") << true << QByteArray("xcb_glx") << QByteArray("xcb_glx");
        QTest::newRow("set empty") << true << QByteArray("") << QByteArray("");
    }

    void userChoiceIsKept()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, expected);
        if (set)
            qputenv(VYROpenGLChoice::s_variable, value);
        else
            qunsetenv(VYROpenGLChoice::s_variable);
        QCOMPARE(VYROpenGLChoice::applyBeforeApplication(), !set);
        QCOMPARE(qgetenv(VYROpenGLChoice::s_variable), expected);
    }
};

TARVO_TEST_CLASS(OpenGLChoiceTest)
#include "OpenGLChoiceTest.moc"
