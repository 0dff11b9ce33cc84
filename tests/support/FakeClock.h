#pragma once

#include "tools/Clock.h"

// A clock that tells the date and time it was given, so tests decide what the stamp window reads.
class FakeClock : public Clock {
public:
    FakeClock(QDate date, QTime time)
        : date_(date)
        , time_(time) {}

    void set(QDate date, QTime time) {
        date_ = date;
        time_ = time;
    }
    QDate today() const override { return date_; }
    QTime now() const override { return time_; }

private:
    QDate date_;
    QTime time_;
};
