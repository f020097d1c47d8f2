/*
 * Tests CappedRead::readWhole, which reads everything left on a device into a byte array unless it
 * would exceed a cap. Two local devices model awkward sources: Pipe reports itself sequential, so
 * no size is known ahead, and BrokenDevice serves a fixed number of bytes and then fails. The
 * cases cover reads exactly at the cap and one byte over it, reads starting partway through,
 * failed reads that keep the bytes already got, and devices not open for reading. Both the
 * overload that returns a bool with a message and the one that returns a Result are exercised.
 */
#include "formats/CappedRead.h"

#include <QBuffer>
#include <QTest>

#include <cstring>

namespace {

// A pipe's kind of device: no size known before it ends.
class Pipe : public QIODevice
{
public:
    // Opens itself read-only at once, so tests can read without another step; m_at is the read
    // position in m_data.
    explicit Pipe(const QByteArray &data) : m_data(data) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // n is the smaller of the request and what is left; at the end it is 0, so the reader sees
        // no more data, and adding it to m_at changes nothing.
        const qint64 n = std::min(maxSize, qint64(m_data.size()) - m_at);
        if (n > 0)
            std::memcpy(data, m_data.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    // Writes are refused with -1, since the device is only ever open for reading.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_at = 0;
};

// Gives `good` bytes, then fails every read, as a removed medium does.
class BrokenDevice : public QBuffer
{
public:
    explicit BrokenDevice(qint64 good) : m_good(good) { }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // left counts the good bytes still owed: with good 70000, once 70000 bytes are given,
        // every later call fails with -1 and an error string instead of reporting the end.
        const qint64 left = m_good - m_given;
        if (left <= 0) {
            setErrorString(QStringLiteral("support retiré"));
            return -1;
        }
        const qint64 got = QBuffer::readData(data, std::min(maxSize, left));
        // QBuffer may return -1, and the max keeps that from lowering the count of bytes given.
        m_given += std::max<qint64>(got, 0);
        return got;
    }

private:
    qint64 m_good;
    qint64 m_given = 0;
};

// Byte i is 'a' + i mod 26, so byte 27 is 'b'; a wrong offset or a reordered piece shows up in the
// comparisons.
QByteArray bytesOf(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

} // namespace

class TestCappedRead : public QObject
{
    Q_OBJECT

private slots:
    // Each row runs against a sized QBuffer and a sequential Pipe. The cap is checked against what
    // remains after start: 110 bytes from 10 leaves 100, which equals the cap and is read, while
    // from 9 it leaves 101 and is refused.
    void withinTheCap_data()
    {
        QTest::addColumn<bool>("sequential");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("read");

        // Pieces of 64 KiB: 200 000 bytes take four of them.
        for (const bool sequential : { false, true }) {
            const char *kind = sequential ? "sequential, " : "sized, ";
            QTest::addRow("%sempty", kind) << sequential << 0 << 0 << 0 << true;
            QTest::addRow("%sat the cap", kind) << sequential << 200000 << 200000 << 0 << true;
            QTest::addRow("%sone byte over", kind) << sequential << 200001 << 200000 << 0 << false;
            QTest::addRow("%srest within the cap", kind) << sequential << 110 << 100 << 10 << true;
            QTest::addRow("%srest over the cap", kind) << sequential << 110 << 100 << 9 << false;
        }
    }

    void withinTheCap()
    {
        QFETCH(bool, sequential);
        QFETCH(int, size);
        QFETCH(int, cap);
        QFETCH(int, start);
        QFETCH(bool, read);

        const QByteArray data = bytesOf(size);
        Pipe pipe(data);
        QBuffer file;
        file.setData(data);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Both devices hold the same data; only the chosen one is read.
        QIODevice &device = sequential ? static_cast<QIODevice &>(pipe) : file;
        // The first start bytes are consumed, so readWhole must measure from the current position,
        // not the device's start.
        QVERIFY(device.read(start).size() == start);

        QByteArray bytes;
        QString error;
        QCOMPARE(
            CappedRead::readWhole(device, cap, QStringLiteral("trop gros"), &bytes, &error), read);
        if (read) {
            QCOMPARE(bytes, data.mid(start));
            // No block beyond the bytes themselves.
            QCOMPARE(bytes.capacity(), bytes.size());
        } else {
            QCOMPARE(error, QStringLiteral("trop gros"));
            QVERIFY(bytes.isEmpty());
            // A size known beforehand is refused before anything is read.
            if (!sequential)
                QCOMPARE(device.pos(), qint64(start));
        }
    }

    void aFailedReadIsAFailure()
    {
        BrokenDevice device(70000);
        device.setData(bytesOf(100000));
        // Unbuffered, so each read by readWhole reaches readData directly. The 1 << 20 cap is far
        // above 100000 bytes, so the only failure is the read error, and the 70000 bytes got
        // before it are kept.
        QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QByteArray bytes;
        QCOMPARE(CappedRead::readWhole(device, 1 << 20, &bytes), CappedRead::Result::Failed);
        QCOMPARE(bytes, bytesOf(70000));

        // seek resets the buffer position but not m_given, so the first read fails at once; the
        // message passed is only for an over-cap refusal, and a failed read reports readWhole's
        // own text.
        device.seek(0);
        QString error;
        QVERIFY(!CappedRead::readWhole(device, 1 << 20, QString(), &bytes, &error));
        QCOMPARE(error, QStringLiteral("la lecture a échoué"));
    }

    void aDeviceNotOpenForReading()
    {
        // Never opened; a device opened write-only is likewise reported as NotOpen.
        QBuffer device;
        QByteArray bytes;
        QString error;
        QVERIFY(!CappedRead::readWhole(device, 100, QString(), &bytes, &error));
        QCOMPARE(error, QStringLiteral("le fichier n'est pas ouvert en lecture"));
        QVERIFY(device.open(QIODevice::WriteOnly));
        QCOMPARE(CappedRead::readWhole(device, 100, &bytes), CappedRead::Result::NotOpen);
    }
};

QTEST_MAIN(TestCappedRead)
#include "tst_cappedread.moc"
