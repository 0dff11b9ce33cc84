#pragma once

#include "tools/Clock.h"

// The machine's clock, in its local time zone.
class SystemClock : public Clock {
public:
    QDate today() const override { return QDate::currentDate(); }
    QTime now() const override { return QTime::currentTime(); }
};
