#pragma once

#include <QString>

// The operator named in every production record, kept in the user settings ("test/operator")
// so that the auto test tab and tarvo-cli test share it.
class VYRTestOperator
{
public:
    static QString stored();
    static void store(const QString& name);
};
