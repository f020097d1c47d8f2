/*
 * Tests the notepad dialog TBlocnotes shown over a TMainForm: its layout, its hint relay, text
 * kept across openings, pasting, and printing. initTestCase builds one main form and one notepad
 * that every slot shares, so slots restore what they change, and the record of shown message boxes
 * is cleared before each slot. Print layout is checked by printing to a PDF file and reading it
 * back with pdftotext. Real printing goes to a cupsd run by PrintServer, whose capture backend
 * writes each job to a file. QtTest runs slots in declaration order, so noDefaultPrinter runs
 * before printsOnTheDefaultQueue adds the default queue.
 */
#include "TestSupport.h"

#include "app/TMainForm.h"
#include "common/MessageBox.h"
#include "tools/TBlocnotes.h"

#include <QClipboard>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <csignal>
#include <sys/prctl.h>

namespace {

// The text pdftotext reads from a PDF file, page by page.
QStringList pdfPages(const QString &path, const QStringList &options = {})
{
    // The extra options come before "-enc", and the output path "-" sends the text to standard
    // output. A run past 30 s or a non-zero exit returns an empty list, which the callers'
    // comparisons then report as a mismatch.
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
        options
            + QStringList {
                QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    // Splitting on form feeds gives one piece per page. For an empty one-page PDF the output is a
    // lone form feed: the split gives two empty pieces, the last is dropped, and one page remains.
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // after the last page's form feed
    return pages;
}

// The printed lines across all pages, without trailing blanks and without the
// blank lines (their spacing is pdftotext's guess).
QStringList printedLines(const QStringList &pages)
{
    QStringList lines;
    // The pattern is built once for all calls. It matches only whitespace at the end of a line, so
    // leading spaces stay.
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    for (const QString &page : pages) {
        for (QString line : page.split(QLatin1Char('\n'))) {
            line.remove(trailing);
            if (!line.isEmpty())
                lines << line;
        }
    }
    return lines;
}

// Trims each line at both ends and drops blank ones. This puts the expected memo lines in the form
// that printedLines returns.
QStringList withoutBlanks(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty())
            result << line.trimmed();
    return result;
}

// A print server of the test's own: cupsd with its configuration, spool,
// socket and a capture backend in a temporary folder. Nothing is sent to a
// real printer.
class PrintServer
{
public:
    ~PrintServer() { stop(); }

    // The server listens on this file path rather than a network port, as the Listen line of
    // cupsd.conf says. run() passes the same path to each client with -h.
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    // The ServerRoot holding both configuration files; initTestCase also exports it as
    // CUPS_SERVERROOT.
    QString root() const { return m_dir.filePath(QStringLiteral("conf")); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Returns an empty text on success, otherwise why the server is missing.
    QString start()
    {
        // cupsd is looked for only in /usr/sbin and /sbin, and lpadmin in /usr/sbin and /usr/bin.
        // lpstat is found through the PATH when run() starts it.
        const QString cupsd = QStandardPaths::findExecutable(
            QStringLiteral("cupsd"), { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin") });
        if (cupsd.isEmpty())
            return QStringLiteral("cupsd is not installed");
        if (QStandardPaths::findExecutable(QStringLiteral("lpadmin"),
                { QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin") })
                .isEmpty())
            return QStringLiteral("lpadmin is not installed");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        QDir dir(m_dir.path());
        // Creates the folders that cups-files.conf below points to, all inside the temporary
        // folder.
        for (const char *sub : { "conf", "bin/backend", "spool/tmp", "cache", "state", "log" })
            dir.mkpath(QString::fromLatin1(sub));
        // ServerBin lies in the temporary folder so it can hold the capture backend. The system's
        // other helper folders are linked in beside it.
        for (const char *sub : { "filter", "daemon", "cgi-bin", "notifier", "monitor", "driver" })
            QFile::link(QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(sub),
                path(QStringLiteral("bin/") + QString::fromLatin1(sub)));
        // Owner-only, so that cupsd started by root accepts it.
        const QString backend = path(QStringLiteral("bin/backend/capture"));
        const QString script = QFINDTESTDATA("capture-backend.sh");
        // QFINDTESTDATA returns an empty path when the script cannot be found, and that also ends
        // start() here.
        if (script.isEmpty() || !QFile::copy(script, backend)
            || !QFile::setPermissions(
                backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return QStringLiteral("cannot install the capture backend");

        // Listens on the socket only, with browsing and the web interface off. The policy allows
        // every operation to everyone, so lpadmin needs no credentials.
        write(QStringLiteral("conf/cupsd.conf"),
            QStringLiteral("Listen %1\n"
                           "LogLevel warn\n"
                           "Browsing No\n"
                           "WebInterface No\n"
                           "DefaultPolicy open\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy open>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                           "</Policy>\n")
                .arg(socket()));
        const QString base = m_dir.path();
        // Every folder and log cupsd writes to lies in the temporary folder. Only DataDir and
        // DocumentRoot point at the system's files.
        write(QStringLiteral("conf/cups-files.conf"),
            QStringLiteral("ServerRoot %1/conf\nServerBin %1/bin\n"
                           "DataDir /usr/share/cups\nDocumentRoot /usr/share/cups/doc-root\n"
                           "RequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                           "StateDir %1/state\nAccessLog %1/log/access_log\n"
                           "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                           "Printcap %1/printcap\n")
                .arg(base));

        m_cupsd.setProgram(cupsd);
        // -f keeps cupsd in the foreground, so QProcess owns it and stop() can end it. -c and -s
        // name the two files just written.
        m_cupsd.setArguments(
            { QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("conf/cupsd.conf")),
                QStringLiteral("-s"), path(QStringLiteral("conf/cups-files.conf")) });
        // Merged channels let readAll() below return cupsd's standard output and error together.
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // The server goes with the test, even when the test dies.
        m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_cupsd.start();
        if (!m_cupsd.waitForStarted(10000))
            return QStringLiteral("cupsd does not start: ") + m_cupsd.errorString();
        // Polls up to 100 times at 100 ms, about 10 s. The server counts as ready once the socket
        // file exists and lpstat -r succeeds against it; if cupsd exits meanwhile, polling stops
        // at once.
        for (int i = 0; i < 100; ++i) {
            if (m_cupsd.state() != QProcess::Running)
                break;
            if (QFile::exists(socket()) && run(QStringLiteral("lpstat"), { QStringLiteral("-r") }))
                return {};
            QTest::qWait(100);
        }
        // The reason joins cupsd's own output with the end of its error log, and then the
        // half-started server is stopped.
        const QString why = QStringLiteral("cupsd did not come up: ")
            + QString::fromLocal8Bit(m_cupsd.readAll()).trimmed() + QLatin1Char(' ') + logTail();
        stop();
        return why;
    }

    // A raw queue whose jobs land in the file `capture`, made the default.
    bool addDefaultCaptureQueue(const QString &name, const QString &capture)
    {
        // -E enables the queue and lets it accept jobs, and the device capture:<path> hands the
        // path to the capture backend. The -d call, which runs only if the first succeeded, makes
        // the queue the default.
        return run(QStringLiteral("lpadmin"),
                   { QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("capture:") + capture })
            && run(QStringLiteral("lpadmin"), { QStringLiteral("-d"), name });
    }

    // Returns the last 600 bytes of the server's error log for failure messages, or an empty text
    // when the log cannot be read.
    QString logTail() const
    {
        QFile log(path(QStringLiteral("log/error_log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(log.readAll().right(600));
    }

    // Sends cupsd SIGTERM and waits up to 10 s, then kills it and waits up to 5 s more. A server
    // that is not running is left alone, so the destructor's call after cleanupTestCase does
    // nothing.
    void stop()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }

private:
    // Overwrites the named file in the temporary folder. A file that cannot be opened is skipped
    // without any report.
    void write(const QString &name, const QString &text)
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    // Runs a CUPS client with -h and the socket placed first, so it reaches this server whatever
    // CUPS_SERVER holds. It returns true only on a normal exit with code 0 within 20 s.
    bool run(const QString &program, QStringList arguments)
    {
        QProcess p;
        p.start(program, QStringList { QStringLiteral("-h"), socket() } + arguments);
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit
            && p.exitCode() == 0;
    }

    // Removed with everything in it when PrintServer is destroyed. It is declared before m_cupsd,
    // so m_cupsd is destroyed first.
    QTemporaryDir m_dir;
    QProcess m_cupsd;
};

} // namespace

class TestNotepad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::headless();
        // Every print request of this process goes to the test's own server:
        // no client.conf, lpoptions or printer variable of the machine counts.
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        qputenv("HOME", m_home.path().toLocal8Bit());
        // start() returns why the server is missing, or an empty text. The variables below are set
        // in either case, so without a server the clients find none rather than the machine's own.
        m_serverMissing = m_server.start();
        qputenv("CUPS_SERVERROOT", m_server.root().toLocal8Bit());
        qputenv("CUPS_SERVER", m_server.socket().toLocal8Bit());
        m_havePdfToText = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();

        // The notepad is created over the main form, which relays its hints. Both stay alive until
        // cleanupTestCase.
        m_main = std::make_unique<TMainForm>();
        m_main->show();
        m_window = new TBlocnotes(m_main.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanupTestCase()
    {
        // Destroys the main form before stopping the server. The server's destructor would call
        // stop() again, and that call does nothing.
        m_main.reset();
        m_server.stop();
    }

    // Each slot starts with an empty record of message boxes, so a count such as the one in
    // noDefaultPrinter sees only its own boxes.
    void init() { MessageBox::clearShown(); }

    void windowLayout()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Bloc-notes"));
        QCOMPARE(m_window->size(), QSize(533, 334));
        QCOMPARE(m_window->focusWidget(), memo());
        QCOMPARE(printButton()->geometry(), QRect(16, 4, 25, 25));
        QCOMPARE(printButton()->toolTip(), QString());
        // The print button has no tooltip. Its label reaches the user as the accessible name and,
        // as hintGoesToTheMainWindow checks, through the main window's hint panel.
        QCOMPARE(printButton()->accessibleName(), QStringLiteral("Imprimer"));
        QCOMPARE(m_window->findChild<QFrame *>("Panel1")->height(), 33);
        QCOMPARE(memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Runs only when this variable is set: a picture of the window with sample notes is saved
        // for inspection, and nothing is asserted.
        if (qEnvironmentVariableIsSet("CORVANE_GRAB")) {
            memo()->setPlainText(QStringLiteral("Notes du jour\nAppeler Paul"));
            m_window->grab().save(QStringLiteral("/tmp/blocnotes.png"));
        }
    }

    void fermerFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("first width") << 533;
        QTest::newRow("wider") << 700;
        QTest::newRow("narrower") << 300;
    }

    void fermerFollowsTheWidth()
    {
        QFETCH(int, width);
        // setFixedWidth resizes the window at once. The button then sits 125 pixels left of the
        // frame's outer width, so a frame 700 wide puts it at x = 575.
        m_window->setFixedWidth(width);
        QCOMPARE(m_window->findChild<QPushButton *>("Button1")->geometry(),
            QRect(m_window->frameGeometry().width() - 125, 2, 89, 28));
        // Restores the first width, so later slots see the layout that windowLayout checked.
        m_window->setFixedWidth(533);
    }

    void hintGoesToTheMainWindow()
    {
        // The button's hint travels out of the dialog into the main window's
        // hint panel while the mouse is over it, and is cleared on leaving.
        QToolButton *button = printButton();
        // Enter and Leave are sent straight to the button, so no real pointer is needed in the
        // headless setup.
        const QPointF inside = QRectF(button->rect()).center();
        QEnterEvent enter(inside, inside, button->mapToGlobal(inside));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(m_main->hintPanel()->text(), QStringLiteral("Imprimer"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QCOMPARE(m_main->hintPanel()->text(), QString());
    }

    void textStaysAcrossOpenings()
    {
        memo()->clear();
        QTest::keyClicks(memo(), QStringLiteral("Acheter du pain"));
        // Escape is no way out of the notepad.
        QTest::keyClick(memo(), Qt::Key_Escape);
        QVERIFY(m_window->isVisible());
        // Button1 closes the notepad by hiding it. The same TBlocnotes object comes back with
        // show(), and its text is kept.
        m_window->findChild<QPushButton *>("Button1")->click();
        QVERIFY(!m_window->isVisible());
        m_window->show();
        QCOMPARE(memo()->toPlainText(), QStringLiteral("Acheter du pain"));
        QCOMPARE(m_window->focusWidget(), memo());
    }

    // Pasting or dropping data that holds no text leaves the notes as they
    // are: an empty clipboard (no format at all) must not bring the program
    // down. Text comes in plain, whatever richer formats come with it.
    void pastesTextOnly()
    {
        memo()->setPlainText(QStringLiteral("Notes"));
        memo()->moveCursor(QTextCursor::End);
        memo()->setFocus();
        // The clipboard takes ownership of each QMimeData given to setMimeData, so the objects
        // made with new are not deleted here. Ctrl+V goes to the focused memo.
        auto paste = [this](QMimeData *data) {
            QGuiApplication::clipboard()->setMimeData(data);
            QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
        };
        // The first paste holds no format at all and the second only an image. Neither may change
        // "Notes".
        paste(new QMimeData);
        auto *picture = new QMimeData;
        picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
        paste(picture);
        QCOMPARE(memo()->toPlainText(), QStringLiteral("Notes"));

        auto *rich = new QMimeData;
        rich->setHtml(QStringLiteral("<b>gras</b>"));
        rich->setText(QStringLiteral(" du jour"));
        // The cursor was moved to the end, so " du jour" lands after "Notes".
        paste(rich);
        // The text, not the HTML beside it.
        QCOMPARE(memo()->toPlainText(), QStringLiteral("Notes du jour"));

        // A drop of data without text is refused as well.
        QMimeData empty;
        // The drag enter and drop are sent to the viewport, where the memo receives drops. The
        // events do not own the QMimeData, so it stays on the stack.
        const QPoint at = memo()->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo()->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo()->viewport(), &drop);
        QCOMPARE(memo()->toPlainText(), QStringLiteral("Notes du jour"));
        // Emptying the clipboard keeps this rich data out of later slots.
        QGuiApplication::clipboard()->clear();
    }

    // Each row holds the memo text, the lines displayedLines() must return, and the expected page
    // count. A count of 0 asks for several pages with more than 40 lines on the first.
    void printsTheDisplayedLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("pages"); // 0: more than one
        QTest::newRow("two lines") << "Première ligne\nDeuxième ligne"
                                   << QStringList { "Première ligne", "Deuxième ligne" } << 1;
        QTest::newRow("final line break is no extra line") << "Une\nDeux\n"
                                                           << QStringList { "Une", "Deux" } << 1;
        // Empty lines inside the text stay in displayedLines. The PDF comparison drops blank lines
        // on both sides.
        QTest::newRow("empty line kept inside")
            << "Haut\n\n\nBas" << QStringList { "Haut", "", "", "Bas" } << 1;
        // An empty notepad has no lines to print, yet it still gives one page.
        QTest::newRow("empty notepad, one empty page") << "" << QStringList {} << 1;
        QStringList many;
        for (int i = 1; i <= 150; ++i)
            many << QStringLiteral("Ligne %1").arg(i);
        QTest::newRow("new page when full") << many.join(QLatin1Char('\n')) << many << 0;
    }

    void printsTheDisplayedLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QFETCH(int, pages);
        memo()->setPlainText(text);
        // displayedLines is checked even without pdftotext; only the PDF part is skipped.
        QCOMPARE(m_window->displayedLines(), lines);
        if (!m_havePdfToText)
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = printToPdf();
        const QStringList printed = pdfPages(pdf);
        if (pages)
            QCOMPARE(printed.size(), pages);
        else {
            // A new page only once the page is full: 13-point lines on A4.
            QVERIFY2(printed.size() > 1, qPrintable(QString::number(printed.size())));
            // More than 40 lines on the first page shows that the break comes only when the page
            // is full, not after a few lines.
            QVERIFY(printedLines({ printed.first() }).size() > 40);
        }
        // Blank lines are dropped on both sides and the expected lines are trimmed before
        // comparing.
        QCOMPARE(printedLines(printed), withoutBlanks(lines));
        // Printing must leave the notes unchanged.
        QCOMPARE(memo()->toPlainText(), text);
    }

    void wrappedParagraphPrintsAsItsScreenLines()
    {
        // Words until the memo shows the paragraph on three lines.
        QStringList words;
        memo()->clear();
        // Adds one word at a time, rewriting the whole memo each time, until the paragraph wraps
        // onto three screen lines plus "Fin". The 500-word cap ends the loop if wrapping never
        // happens.
        for (int i = 1; m_window->displayedLines().size() < 4 && i < 500; ++i) {
            words << QStringLiteral("mot%1").arg(i);
            memo()->setPlainText(words.join(QLatin1Char(' ')) + QStringLiteral("\nFin"));
        }
        const QStringList shown = m_window->displayedLines();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.last(), QStringLiteral("Fin"));
        // Joining the three screen lines with nothing between them rebuilds the words with their
        // spaces. So wrapping splits the text without losing a character.
        QCOMPARE(shown.mid(0, 3).join(QString()), words.join(QLatin1Char(' ')));
        if (!m_havePdfToText)
            QSKIP("pdftotext (poppler-utils) is not installed");
        // The print must break the paragraph where the screen does, not re-wrap it to the page
        // width.
        QCOMPARE(printedLines(pdfPages(printToPdf())), withoutBlanks(shown));
    }

    void printsInTheMemoFontPointSize()
    {
        if (!m_havePdfToText)
            QSKIP("pdftotext (poppler-utils) is not installed");
        memo()->setPlainText(QStringLiteral("Hauteur"));
        // The 17-pixel screen font is 13 points on paper: the word's box is a
        // little taller than the point size, whatever the printer's dots.
        const QString boxes = pdfPages(printToPdf(), { QStringLiteral("-bbox") }).join(QString());
        static const QRegularExpression word(
            QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Hauteur<"));
        const QRegularExpressionMatch m = word.match(boxes);
        QVERIFY2(m.hasMatch(), qPrintable(boxes));
        const double height = m.captured(2).toDouble() - m.captured(1).toDouble();
        // A box just over 13 points passes. A height of 12.5 points or less, or of 17 points or
        // more, fails.
        QVERIFY2(height > 12.5 && height < 17.0, qPrintable(QString::number(height)));
    }

    void noDefaultPrinter()
    {
        // The test's server has no queue yet (or there is no server at all).
        memo()->setPlainText(QStringLiteral("Reste là"));
        // With no default queue, the click must show exactly one error box, and the notes stay as
        // they were.
        printButton()->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Error);
        QCOMPARE(MessageBox::shown().first().text,
            QStringLiteral("Aucune imprimante par défaut sélectionnée."));
        QCOMPARE(memo()->toPlainText(), QStringLiteral("Reste là"));
    }

    void printsOnTheDefaultQueue()
    {
        // Skips, giving the reason start() returned, when no server of the test's own is running.
        if (!m_serverMissing.isEmpty())
            QSKIP(qPrintable(
                QStringLiteral("no print server of the test's own: ") + m_serverMissing));
        const QString capture = m_server.path(QStringLiteral("job.pdf"));
        // The queue is created only now, after noDefaultPrinter ran without one. On failure the
        // server's log tail is shown.
        QVERIFY2(m_server.addDefaultCaptureQueue(QStringLiteral("Capture"), capture),
            qPrintable(m_server.logTail()));
        memo()->setPlainText(QStringLiteral("Liste des courses\nPain\nLait\n"));
        printButton()->click();
        // No message box may appear. On failure the text of the first box, or an empty text, is
        // shown.
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(MessageBox::shown().value(0).text));
        // The job passes through cupsd to the capture backend, so the file may appear only after a
        // while; the wait lasts up to 30 s.
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(capture), qPrintable(m_server.logTail()), 30000);
        if (!m_havePdfToText)
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QStringList pages = pdfPages(capture);
        // The final line break adds no line: three lines on one page.
        QCOMPARE(pages.size(), 1);
        QCOMPARE(printedLines(pages), (QStringList { "Liste des courses", "Pain", "Lait" }));
        // The job carries no document name.
        QFile title(capture + QStringLiteral(".title"));
        QVERIFY(title.open(QIODevice::ReadOnly));
        QCOMPARE(title.readAll(), QByteArray());
    }

private:
    // Finds the memo by object name on every call, returning null if it is absent.
    QPlainTextEdit *memo() { return m_window->findChild<QPlainTextEdit *>("Memo1"); }
    QToolButton *printButton() { return m_window->findChild<QToolButton *>("SpeedButton9"); }

    QString printToPdf()
    {
        // Uses a new numbered file on every call, out1.pdf, out2.pdf and so on, so no slot reads
        // an older print.
        const QString file = m_home.filePath(QStringLiteral("out%1.pdf").arg(++m_pdfCount));
        // With HighResolution the printer's dots differ from screen pixels, so a font size left
        // unconverted would show up in printsInTheMemoFontPointSize.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(file);
        m_window->printTo(printer);
        return file;
    }

    // Holds the HOME folder and the PDF files. It is declared first, so it is destroyed last.
    QTemporaryDir m_home;
    PrintServer m_server;
    // Empty once the server runs; otherwise it keeps the reason start() gave, for the skip
    // message.
    QString m_serverMissing;
    bool m_havePdfToText = false;
    int m_pdfCount = 0;
    // Owns the main form. m_window is held by a raw pointer and is never deleted here.
    std::unique_ptr<TMainForm> m_main;
    TBlocnotes *m_window = nullptr;
};

QTEST_MAIN(TestNotepad)
#include "tst_notepad.moc"
