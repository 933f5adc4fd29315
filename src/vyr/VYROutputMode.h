#pragma once

// The DUT's output mode, the value of the test instruction's output mode key.
enum class VYROutputMode { Voltage = 0, Both = 1, Current = 2 };
