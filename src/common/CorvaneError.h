#pragma once

#include <QString>

#include <exception>

// An error that ends the work of a command; the window layer shows its message
// in the standard error box and the program goes on.
class CorvaneError : public std::exception
{
public:
    explicit CorvaneError(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8())
    {
    }

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
