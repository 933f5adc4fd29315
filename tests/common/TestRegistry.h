#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Each test file registers its Qt Test classes here; the shared main runs them all, so a
// folder's tests form one executable without a hand-written list.
namespace TestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;

std::vector<Factory>& factories();

struct Registrar
{
    explicit Registrar(Factory f) { factories().push_back(std::move(f)); }
};

} // namespace TestRegistry

#define TARVO_TEST_CLASS(Class)                                                                              \
    static TestRegistry::Registrar s_register##Class([] { return std::make_unique<Class>(); });
