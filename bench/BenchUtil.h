#pragma once

#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Median wall time of several runs, in milliseconds: robust against one noisy run.
inline double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline void printFigure(const char* name, double value, const char* unit)
{
    std::printf("%-60s %12.3f %s\n", name, value, unit);
    std::fflush(stdout);
}
