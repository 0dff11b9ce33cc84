#pragma once

#include <QDate>
#include <QTime>

// Today's local date and the local time of day, read by the stamp window at each list pick.
// Tests give the window a fake that returns set values.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QTime now() const = 0;
};
