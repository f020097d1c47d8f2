/*
 * Builds the fixed-size notepad: a raised top panel with a print tool button and a "Fermer"
 * button, over a sunken panel filled by the memo. Printing runs Imprimer, then printTo, then
 * TextPrinter::print. It passes the memo's font converted to points, its text colour and its lines
 * as wrapped on screen, so the printed lines break where the memo's do. Errors thrown by Imprimer
 * are handed to ErrorBox::guard by the tool button's click. Status tips go to the parent and
 * Escape is swallowed. Each resize and each show re-places the close button against the right
 * edge.
 */
#include "TBlocnotes.h"

#include "TextPrinter.h"
#include "common/CorvaneError.h"
#include "common/ErrorBox.h"
#include "common/Fonts.h"
#include "common/MemoEdit.h"
#include "common/WindowLook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPixmap printerPicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // The outline is 16 × 16, drawn in code: paper entering at the top, a silver body, paper
    // leaving below.
    p.drawRect(4, 1, 7, 5); // paper in
    p.setBrush(WindowLook::Silver);
    p.drawRect(1, 6, 13, 6); // body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 5); // paper out
    // A small green light on the body.
    p.fillRect(11, 8, 2, 1, Qt::green);
    return pixmap;
}

QIcon notepadIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(QColor(0xFF, 0xFF, 0xC0));
    p.drawRect(5, 3, 22, 27);
    // Five ruled lines, at y 9, 13, 17, 21 and 25.
    for (int y = 9; y < 28; y += 4)
        p.drawLine(8, y, 24, y);
    return QIcon(pixmap);
}

} // namespace

TBlocnotes::TBlocnotes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Blocnotes"));
    setWindowTitle(QStringLiteral("Bloc-notes"));
    setWindowFlags(WindowLook::FixedDialog);
    setWindowIcon(notepadIcon());
    setFixedSize(533, 334);
    move(171, 110);
    setFont(Fonts::pixelFont(QStringLiteral("System"), 17));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(33);
    column->addWidget(Panel1);

    SpeedButton9 = new QToolButton(Panel1);
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButton9->setGeometry(16, 4, 25, 25);
    SpeedButton9->setAutoRaise(true);
    SpeedButton9->setIcon(printerPicture());
    SpeedButton9->setIconSize(QSize(16, 16));
    // NoFocus lets a click print without taking the focus away from the memo.
    SpeedButton9->setFocusPolicy(Qt::NoFocus);
    // The hint goes to the main window's hint panel, not to a tooltip.
    SpeedButton9->setStatusTip(QStringLiteral("Imprimer"));
    SpeedButton9->setAccessibleName(QStringLiteral("Imprimer"));

    Button1 = new QPushButton(QStringLiteral("Fermer"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter on "Fermer" presses it; the memo keeps Enter for its own lines.
    Button1->setAutoDefault(true);
    // Only the size is set here. The position depends on the window width and is set by
    // FormResize.
    Button1->resize(89, 28);

    auto *panel2 = new QFrame(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel2->setLineWidth(2);
    column->addWidget(panel2, 1);
    auto *fill = new QVBoxLayout(panel2);
    fill->setContentsMargins(2, 2, 2, 2);

    Memo1 = new MemoEdit(panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With both scroll bars off, lines wrap at the widget's width and nothing scrolls sideways.
    // displayedLines relies on that wrapping.
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fill->addWidget(Memo1);

    connect(SpeedButton9, &QToolButton::clicked, this, &TBlocnotes::SpeedButton9Click);
    connect(Button1, &QPushButton::clicked, this, &TBlocnotes::Button1Click);
    // Placed once before the first show, using the frame width known at this point.
    FormResize();
}

void TBlocnotes::SpeedButton9Click()
{
    ErrorBox::guard(this, [this] { Imprimer(); });
}

void TBlocnotes::Button1Click()
{
    close();
}

void TBlocnotes::FormResize()
{
    // The button sits 125 pixels in from the right edge of the frame. A frame 533 wide puts it at
    // x 408.
    Button1->move(frameGeometry().width() - 125, 2);
}

void TBlocnotes::Imprimer()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // With no default printer, an error is thrown and nothing is printed.
    if (info.isNull())
        throw CorvaneError(QStringLiteral("Aucune imprimante par défaut sélectionnée"));
    QPrinter printer(info, QPrinter::HighResolution);
    printTo(printer);
}

void TBlocnotes::printTo(QPrinter &printer)
{
    printer.setDocName(QString());
    printer.setFullPage(false);
    TextPrinter::print(
        printer, printerFont(), Memo1->palette().color(QPalette::Text), displayedLines());
}

QFont TBlocnotes::printerFont() const
{
    QFont font = Memo1->font();
    // Only a pixel-sized font is converted, and a point-sized one passes unchanged. For example,
    // 17 px at 96 dpi gives 17 × 72 / 96 = 12.75, which rounds to 13 pt. The result is never below
    // 1.
    if (font.pixelSize() > 0)
        font.setPointSize(std::max(1, qRound(font.pixelSize() * 72.0 / Memo1->logicalDpiY())));
    return font;
}

QStringList TBlocnotes::displayedLines() const
{
    QStringList lines;
    QTextDocument *document = Memo1->document();
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(document->documentLayout());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Laying the block out here makes its screen lines available even for blocks not yet laid
        // out.
        if (layout)
            layout->ensureBlockLayout(block);
        const QString text = block.text();
        const QTextLayout *shown = block.layout();
        // A block with no layout or no lines is taken whole, as a single line.
        if (!shown || shown->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < shown->lineCount(); ++i) {
            const QTextLine line = shown->lineAt(i);
            // Each screen line is the slice of the block's text that it covers, with its trailing
            // spaces included.
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    // Only one empty line is dropped. A memo ending in a newline has an empty last block.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool TBlocnotes::event(QEvent *event)
{
    // Hints stop at the dialog; the main window shows them in its hint panel.
    if (event->type() == QEvent::StatusTip && parentWidget()) {
        // The tip goes to the parent, and returning true keeps the dialog from handling it too.
        QCoreApplication::sendEvent(parentWidget(), event);
        return true;
    }
    return QDialog::event(event);
}

void TBlocnotes::keyPressEvent(QKeyEvent *event)
{
    // Only "Fermer" and the close box close the notepad: Escape typed in the
    // notes must not hide them.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key stops QDialog from closing the dialog on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TBlocnotes::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TBlocnotes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormResize();
    // Each show gives the keyboard to the memo.
    Memo1->setFocus();
}
