#pragma once

#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Median of several measured values: robust against one noisy run.
inline double medianOf(int runs, const std::function<double()>& measure)
{
    std::vector<double> values;
    for (int i = 0; i < runs; ++i)
        values.push_back(measure());
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median wall time of the work alone, in milliseconds, each run after its own untimed preparation.
inline double medianAfter(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    return medianOf(runs, [&] {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        return timer.nsecsElapsed() / 1e6;
    });
}

// Median wall time of several runs, in milliseconds.
inline double medianMs(int runs, const std::function<void()>& work)
{
    return medianAfter(
        runs, [] {}, work);
}

inline void printFigure(const char* name, double value, const char* unit)
{
    std::printf("%-60s %12.3f %s\n", name, value, unit);
    std::fflush(stdout);
}
