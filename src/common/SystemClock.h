#pragma once

#include <QDateTime>

// The computer's clock as the clock window sees it: the current local time,
// and a request to set it. Tests hand the window a fake.
class SystemClock
{
public:
    virtual ~SystemClock() = default;

    virtual QDateTime now() const;
    // Asks the system to make `local` the current local date and time.
    // Returns false when the system refuses (no right, date not accepted);
    // the clock is then unchanged.
    virtual bool setLocalTime(const QDateTime &local) = 0;

    // The real clock: systemd-timedated over the system bus, which asks the
    // desktop user for authorization; clock_settime where there is no
    // timedated.
    static SystemClock &system();
};
