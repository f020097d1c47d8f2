/*
 * Provides the host clock behind SystemClock::current(); setCurrent() can replace it for as long
 * as it stays set. The host clock first asks systemd-timedated to set the time over the system
 * bus. It falls back to clock_settime only when no timedated answers at all; a refusal from
 * timedated returns false with no fallback.
 */
#include "SystemClock.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

#include <ctime>

namespace {

class HostClock : public SystemClock
{
public:
    bool setLocalTime(const QDateTime &local) override
    {
        if (!local.isValid())
            return false;
        // The local date and time becomes milliseconds since the epoch in UTC, the unit that both
        // paths below need.
        const qint64 msecs = local.toMSecsSinceEpoch();
        QDBusConnection bus = QDBusConnection::systemBus();
        if (bus.isConnected()) {
            QDBusMessage call
                = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.timedate1"),
                    QStringLiteral("/org/freedesktop/timedate1"),
                    QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
            // usec since the epoch (UTC), absolute, interactive authorization.
            call << qint64(msecs * 1000) << false << true;
            // This lets the authorization service ask the desktop user, instead of refusing a
            // caller that has no right.
            call.setInteractiveAuthorizationAllowed(true);
            // The authorization prompt waits for the user.
            const QDBusMessage reply = bus.call(call, QDBus::Block, 120 * 1000);
            if (reply.type() == QDBusMessage::ReplyMessage)
                return true;
            // An error from a timedated that is there, such as a denied authorization, ends the
            // attempt. Only the errors listed in noTimedated() reach clock_settime.
            if (!noTimedated(reply.errorName()))
                return false;
        }
        timespec ts {};
        ts.tv_sec = static_cast<time_t>(msecs / 1000);
        // The remainder in milliseconds becomes nanoseconds: 1 500 ms gives 1 s and 500 000 000
        // ns.
        ts.tv_nsec = static_cast<long>(msecs % 1000) * 1000000L;
        return clock_settime(CLOCK_REALTIME, &ts) == 0;
    }

private:
    // Errors that mean nobody answers for timedated, as opposed to a refusal.
    static bool noTimedated(const QString &error)
    {
        for (QDBusError::ErrorType type : { QDBusError::ServiceUnknown, QDBusError::NoServer,
                 QDBusError::Disconnected, QDBusError::UnknownObject, QDBusError::UnknownInterface,
                 QDBusError::UnknownMethod }) {
            if (error == QDBusError::errorString(type))
                return true;
        }
        return error.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn."))
            || error == QLatin1String("org.freedesktop.systemd1.NoSuchUnit");
    }
};

} // namespace

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

namespace {

SystemClock *g_current = nullptr;

} // namespace

SystemClock &SystemClock::current()
{
    static HostClock host;
    // The host clock is built once, on the first call, and serves whenever no other clock is set.
    return g_current ? *g_current : host;
}

void SystemClock::setCurrent(SystemClock *clock)
{
    g_current = clock;
}
