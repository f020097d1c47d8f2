#pragma once

#include <QDateTime>

// The computer's clock: every read of the current time in the program (the
// status bar's clock, the calendar, the clock tool) and the clock tool's
// setting of it go through current(). Tests put a fake in its place, so that
// none waits on real time or touches the machine's clock.
class SystemClock
{
public:
    virtual ~SystemClock() = default;

    virtual QDateTime now() const;
    // Asks the system to make `local` the current local date and time.
    // Returns false when the system refuses (no right, date not accepted);
    // the clock is then unchanged.
    virtual bool setLocalTime(const QDateTime &local) = 0;

    // The clock the program reads and sets: the host's own (systemd-timedated
    // over the system bus, which asks the desktop user for authorization;
    // clock_settime where there is no timedated), or the one put in place.
    static SystemClock &current();
    // Tests: `clock` (not owned) is read and set from now on; null puts the
    // host's clock back.
    static void setCurrent(SystemClock *clock);
};
