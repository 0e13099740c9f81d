/*
 * Sends the input up to 40 times, giving each attempt 500 ms to land.
 */
#include "RepeatUntil.h"

#include <QTest>

bool repeatUntil(const std::function<void()> &input, const std::function<bool()> &landed)
{
    for (int attempt = 0; attempt < 40; ++attempt) {
        input();
        if (QTest::qWaitFor(landed, 500))
            return true;
    }
    return false;
}
