// Takes the README's screenshots: Corvane started as a user starts it, a
// small sample card file designed in the mask designer, opened, shown as a
// card and as a list, and the five desk tools. The sample card file is left
// in <output folder>/sample. Run by scripts/screenshots.sh
// under Xvfb and a window manager; the program itself takes no arguments,
// this separate tool does.
// Usage: take_screenshots <output folder> <picture for the card, any format Qt reads>

#include "app/Startup.h"
#include "app/TMainForm.h"
#include "cardwindow/TFiche.h"
#include "common/FileDialog.h"
#include "common/FontDialog.h"
#include "common/ModalWindow.h"
#include "common/Win1252.h"
#include "designer/SpinEdit.h"
#include "designer/TCreEdt.h"
#include "designer/TCreImg.h"
#include "designer/TCreLbl.h"
#include "designer/TCreLig.h"
#include "designer/TCreRec.h"
#include "designer/TCrefiche.h"
#include "tools/TBlocnotes.h"
#include "tools/TCalendrier.h"
#include "tools/TEurof.h"
#include "tools/THorloge.h"
#include "tools/TPocket.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QString g_outDir;
bool g_failed = false;

// Lets the window manager place and paint what was just shown.
void settle(int ms = 700)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// The whole screen, window frames included, cut to `area` when given.
void shoot(const QString &name, const QRect &area = QRect())
{
    settle();
    QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    if (!area.isNull())
        shot = shot.copy(area);
    const QString path = g_outDir + QLatin1Char('/') + name;
    if (!shot.save(path, "PNG", 9)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        g_failed = true;
    }
}

QToolButton *tool(TCrefiche *designer, int n)
{
    return designer->findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(n));
}

SpinEdit *spin(QDialog *d, const char *name)
{
    return d->findChild<SpinEdit *>(QLatin1String(name));
}

// Answers the element dialog the next tool opens, then presses its OK.
void answer(const std::function<void(QDialog *)> &fill)
{
    ModalWindow::setNextAnswer([fill](QDialog *d) {
        fill(d);
        static_cast<ElementDialog *>(d)->okButton()->click();
    });
}

void mouse(QWidget *w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held
        = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Drags the last element added to (x, y) of the designer, as the user does.
void dragLastTo(TCrefiche *designer, int x, int y)
{
    QWidget *view = designer->views().constLast();
    mouse(view, QEvent::MouseButtonPress, QPoint(0, 0));
    mouse(view, QEvent::MouseMove, view->mapFrom(designer, QPoint(x, y)));
    mouse(view, QEvent::MouseButtonRelease, view->mapFrom(designer, QPoint(x, y)));
}

void addLabel(TCrefiche *designer, const QString &text, int x, int y, int pointSize = 0)
{
    answer([&](QDialog *d) {
        auto *dialog = static_cast<TCreLbl *>(d);
        dialog->edit()->setText(text);
        if (pointSize > 0) {
            QFont font(QStringLiteral("Liberation Serif"), pointSize, QFont::Bold);
            FontDialog::setNextAnswer(font, QColor(0x80, 0, 0));
            dialog->Button1Click();
        }
    });
    tool(designer, 2)->click();
    dragLastTo(designer, x, y);
}

void addTextField(TCrefiche *designer, const QString &name, int width, int x, int y)
{
    answer([&](QDialog *d) {
        static_cast<TCreEdt *>(d)->edit()->setText(name);
        spin(d, "SpinEdit1")->setValue(width);
    });
    tool(designer, 6)->click();
    dragLastTo(designer, x, y);
}

void addLine(TCrefiche *designer, bool vertical, int length, int thickness, int x, int y)
{
    answer([&](QDialog *d) {
        d->findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item%1").arg(vertical ? 1 : 0))
            ->setChecked(true);
        spin(d, "SpinEdit1")->setValue(length);
        spin(d, "SpinEdit2")->setValue(thickness);
    });
    tool(designer, 4)->click();
    dragLastTo(designer, x, y);
}

void addRectangle(TCrefiche *designer, int thickness, int width, int height, int x, int y)
{
    answer([&](QDialog *d) {
        spin(d, "SpinEdit3")->setValue(thickness);
        spin(d, "SpinEdit1")->setValue(width);
        spin(d, "SpinEdit2")->setValue(height);
    });
    tool(designer, 5)->click();
    dragLastTo(designer, x, y);
}

void addImageField(TCrefiche *designer, int width, int height, int x, int y)
{
    answer([&](QDialog *d) {
        spin(d, "SpinEdit1")->setValue(width);
        spin(d, "SpinEdit2")->setValue(height);
    });
    tool(designer, 7)->click();
    dragLastTo(designer, x, y);
}

void addPicture(TCrefiche *designer, const QString &file, int x, int y)
{
    FileDialog::setNextFileName(file);
    tool(designer, 3)->click();
    dragLastTo(designer, x, y);
}

// A small portrait drawn for the sample records: a head and shoulders.
void writePortrait(const QString &path, QColor shirt, QColor hair)
{
    QImage image(90, 100, QImage::Format_RGB32);
    image.fill(QColor(0xe8, 0xee, 0xf4));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(shirt);
    p.drawEllipse(QRectF(10, 68, 70, 60));
    p.setBrush(QColor(0xf1, 0xc2, 0x9a));
    p.drawEllipse(QRectF(27, 22, 36, 44));
    p.setBrush(hair);
    p.drawChord(QRectF(25, 18, 40, 34), 0, 180 * 16);
    p.end();
    image.save(path, "BMP");
}

// The sample records, in the order of the mask's fields.
struct Person
{
    const char *nom, *prenom, *ville, *telephone, *photo;
};
const Person people[] = {
    { "Lefèvre", "Amélie", "Rennes", "02 99 41 17 08", "photo1.bmp" },
    { "Moreau", "Étienne", "Nantes", "02 40 12 55 73", "photo2.bmp" },
    { "Girard", "Inès", "Lyon", "04 78 60 31 92", "photo3.bmp" },
    { "Rousseau", "Benoît", "Dijon", "03 80 44 09 16", "" },
    { "Fournier", "Cécile", "Bordeaux", "05 56 23 88 40", "photo4.bmp" },
    { "Lambert", "Hugo", "Lille", "03 20 57 62 11", "" },
    { "Bonnet", "Margaux", "Grenoble", "04 76 85 20 37", "" },
    { "Chevalier", "Loïc", "Brest", "02 98 33 74 05", "" },
};
const char *const fieldNames[] = { "NOM", "PRENOM", "VILLE", "TELEPHONE", "PHOTO" };

// clients.gwf: the widths of the grid's columns, the field names in row 0,
// then one line per non-empty cell.
bool writeRecords(const QString &path)
{
    QByteArray text = "096096090110090\r\n";
    auto cell = [&](int row, int col, const char *value) {
        if (*value)
            text += QByteArray::number(row, 16).rightJustified(4, '0').toUpper()
                + QByteArray::number(col, 16).rightJustified(2, '0').toUpper()
                + Win1252::fromUnicode(QString::fromUtf8(value)) + "\r\n";
    };
    for (int col = 0; col < 5; ++col)
        cell(0, col + 1, fieldNames[col]);
    int row = 1;
    for (const Person &p : people) {
        const char *values[] = { p.nom, p.prenom, p.ville, p.telephone, p.photo };
        for (int col = 0; col < 5; ++col)
            cell(row, col + 1, values[col]);
        ++row;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

bool writeMask(const QString &path, const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + "\r\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Designs the sample's mask in the designer, shot with its elements, and
// hands back the lines it writes.
QList<QByteArray> designMask(TMainForm *main)
{
    auto *designer = main->findChild<TCrefiche *>();
    const QRect area = main->geometry();
    designer->place(area.x(), area.y() + 25, 760, 520);
    designer->InitN();
    designer->show();
    settle();

    addRectangle(designer, 2, 700, 430, 20, 45);
    addLabel(designer, QStringLiteral("Fichier des clients"), 40, 55, 18);
    addPicture(designer, QStringLiteral("logo.bmp"), 630, 52);
    addLine(designer, false, 660, 2, 40, 110);
    addLabel(designer, QStringLiteral("Nom"), 40, 140);
    addTextField(designer, QStringLiteral("NOM"), 200, 140, 136);
    addLabel(designer, QStringLiteral("Prénom"), 40, 180);
    addTextField(designer, QStringLiteral("PRENOM"), 200, 140, 176);
    addLabel(designer, QStringLiteral("Ville"), 40, 220);
    addTextField(designer, QStringLiteral("VILLE"), 200, 140, 216);
    addLabel(designer, QStringLiteral("Téléphone"), 40, 260);
    addTextField(designer, QStringLiteral("TELEPHONE"), 140, 140, 256);
    addLine(designer, true, 300, 1, 400, 130);
    addLabel(designer, QStringLiteral("Photo"), 430, 140);
    addImageField(designer, 90, 100, 430, 165);

    shoot(QStringLiteral("designer.png"), designer->frameGeometry());
    QList<QByteArray> lines;
    designer->Result(lines);
    designer->hide();
    return lines;
}

// Lays the windows out in rows from the top-left corner of `area`, as
// they fit.
void tile(const QList<QDialog *> &windows, const QRect &area)
{
    const int gap = 8;
    QPoint at = area.topLeft();
    int rowHeight = 0;
    for (QDialog *window : windows) {
        window->show();
        settle(300);
        const QSize size = window->frameGeometry().size();
        if (at.x() + size.width() > area.right() && at.x() > area.left()) {
            at = QPoint(area.left(), at.y() + rowHeight + gap);
            rowHeight = 0;
        }
        window->move(at);
        at.rx() += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: take_screenshots <output folder> <logo picture>\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    g_outDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QImage logo(QString::fromLocal8Bit(argv[2]));

    // The sample card file and its pictures live in a folder of their own.
    QTemporaryDir work;
    if (!work.isValid() || logo.isNull())
        return 1;
    QDir::setCurrent(work.path());
    QImage flat(logo.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, logo);
    flat.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation).save("logo.bmp", "BMP");
    writePortrait(QStringLiteral("photo1.bmp"), QColor(0x3b, 0x6e, 0xa5), QColor(0x5a, 0x3a, 0x1e));
    writePortrait(QStringLiteral("photo2.bmp"), QColor(0x2e, 0x7d, 0x32), QColor(0x22, 0x22, 0x22));
    writePortrait(QStringLiteral("photo3.bmp"), QColor(0xad, 0x14, 0x57), QColor(0x1a, 0x12, 0x0c));
    writePortrait(QStringLiteral("photo4.bmp"), QColor(0xef, 0x6c, 0x00), QColor(0xc0, 0x8a, 0x3c));

    TMainForm *main = Startup::start(app);
    settle(1500);
    main->createPendingWindows();

    const QList<QByteArray> mask = designMask(main);
    const QString records = work.filePath(QStringLiteral("clients.gwf"));
    if (!writeRecords(records) || !writeMask(work.filePath(QStringLiteral("clients.ecr")), mask))
        return 1;

    // A copy of the sample for the repository, to try Corvane on.
    QDir sample(g_outDir + QStringLiteral("/sample"));
    sample.mkpath(QStringLiteral("."));
    for (const QString &name : QDir(work.path()).entryList(QDir::Files)) {
        sample.remove(name);
        QFile::copy(work.filePath(name), sample.filePath(name));
    }

    main->fiche()->Charge(records);
    main->Valide();
    main->SpeedButton9Click(); // next record: Amélie, then Étienne
    shoot(QStringLiteral("card-view.png"));

    main->Liste1Click();
    shoot(QStringLiteral("list-view.png"));
    main->Fiche1Click();

    // The desk tools side by side over the main window.
    TMainForm::DeskTools tools;
    tools.calendrier = main->findChild<TCalendrier *>();
    tools.horloge = main->findChild<THorloge *>();
    tools.pocket = main->findChild<TPocket *>();
    tools.eurof = main->findChild<TEurof *>();
    tools.blocnotes = main->findChild<TBlocnotes *>();
    if (auto *memo = tools.blocnotes->findChild<QPlainTextEdit *>())
        memo->setPlainText(QStringLiteral("Rappeler Mme Lefèvre mardi\nCommander des fiches"));
    const QRect desk
        = QGuiApplication::primaryScreen()->availableGeometry().adjusted(8, 80, -8, -8);
    tile({ tools.calendrier, tools.blocnotes, tools.pocket, tools.horloge, tools.eurof }, desk);
    shoot(QStringLiteral("desk-tools.png"));

    for (QDialog *d : std::initializer_list<QDialog *> {
             tools.blocnotes, tools.calendrier, tools.horloge, tools.pocket, tools.eurof })
        d->hide();
    delete main;
    return g_failed ? 1 : 0;
}
