#include "TestRegistry.h"

#include <QApplication>
#include <QTest>

std::vector<TestRegistry::Factory>& TestRegistry::factories()
{
    static std::vector<Factory> s_factories;
    return s_factories;
}

// Runs every registered test class, or only the one named by the first argument (the rest of
// the arguments then go to Qt Test); the exit code counts the classes that failed.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QString onlyClass;
    std::vector<char*> arguments(argv, argv + argc);
    for (const auto& factory : TestRegistry::factories()) {
        if (argc > 1 && factory()->metaObject()->className() == QString::fromLocal8Bit(argv[1])) {
            onlyClass = QString::fromLocal8Bit(argv[1]);
            arguments.erase(arguments.begin() + 1);
            break;
        }
    }
    int failed = 0;
    for (const auto& factory : TestRegistry::factories()) {
        std::unique_ptr<QObject> test = factory();
        if (!onlyClass.isEmpty() && onlyClass != test->metaObject()->className())
            continue;
        if (QTest::qExec(test.get(), int(arguments.size()), arguments.data()) != 0)
            ++failed;
    }
    return failed;
}
