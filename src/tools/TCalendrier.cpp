/*
 * Builds the calendar dialog: a teal panel with a month-and-year label and two month buttons
 * around "Fermer", over a QCalendarWidget without its own navigation bar. The selected date is the
 * single state. The buttons, Page Up/Down and page turns all move it, and selectionChanged
 * rewrites the label through updateMonthLabel. An event filter on the grid and the three buttons
 * sends unmodified keys to Calendar1KeyDown and makes Enter click a focused button. Each show
 * refreshes the label, and only the first show gives focus to the calendar.
 */
#include "TCalendrier.h"

#include "common/Fonts.h"
#include "common/SystemClock.h"
#include "common/WindowLook.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

namespace {

QIcon calendarIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // A white page with a red header band and a 3 × 4 grid of grey day squares.
    p.drawRect(3, 4, 25, 25);
    p.fillRect(4, 5, 24, 7, Qt::red);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(6 + col * 6, 15 + row * 5, 3, 3, Qt::darkGray);
    return QIcon(pixmap);
}

// A 20 x 20 triangle pointing left or right.
QIcon triangle(bool pointsRight)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The two shapes mirror each other about x = 10.
    const QPolygonF shape = pointsRight
        ? QPolygonF({ QPointF(5, 3), QPointF(16, 10), QPointF(5, 17) })
        : QPolygonF({ QPointF(15, 3), QPointF(4, 10), QPointF(15, 17) });
    p.drawPolygon(shape);
    return QIcon(pixmap);
}

} // namespace

TCalendrier::TCalendrier(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Calendrier"));
    setWindowTitle(QStringLiteral("Calendrier"));
    // Only a title bar, system menu and close box, with no minimize or maximize button.
    setWindowFlags(
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(calendarIcon());
    resize(372, 247);
    setFont(Fonts::pixelFont(QStringLiteral("System"), 17));

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(0, 0, 372, 96);
    WindowLook::fillBackground(panel, QColor(0x00, 0x80, 0x80));

    // The text is replaced by updateMonthLabel on every show.
    Label1 = new QLabel(QStringLiteral("1998"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Fonts::pixelFont(QStringLiteral("Arial"), 23, true));
    Label1->setAlignment(Qt::AlignCenter);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);
    Label1->setGeometry(0, 8, 372, 34);

    auto makeButton = [panel](const QString &name, const QString &caption, int left) {
        auto *b = new QPushButton(caption, panel);
        b->setObjectName(name);
        // With autoDefault off, none of the three becomes the default button. Enter is handled in
        // eventFilter instead.
        b->setAutoDefault(false);
        b->setGeometry(left, 50, 96, 34);
        return b;
    };
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("Mois"), 16);
    BitBtn1->setIcon(triangle(false));
    BitBtn1->setIconSize(QSize(20, 20));
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Fermer"), 138);
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Mois"), 260);
    BitBtn2->setIcon(triangle(true));
    BitBtn2->setIconSize(QSize(20, 20));
    // Both buttons read "Mois"; their triangles say which way, a screen
    // reader hears it.
    BitBtn1->setAccessibleDescription(QStringLiteral("Mois précédent"));
    BitBtn2->setAccessibleDescription(QStringLiteral("Mois suivant"));
    // The triangle stands right of the caption.
    BitBtn2->setLayoutDirection(Qt::RightToLeft);

    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setGeometry(0, 98, 372, 143);
    // The month grid keeps the small face of the system's control, so that
    // the day-name row and six weeks fit in its height.
    Calendar1->setFont(Fonts::pixelFont(QStringLiteral("MS Sans Serif"), 12));
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    Calendar1->setNavigationBarVisible(false);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    Calendar1->setSelectedDate(SystemClock::current().now().date());
    // The date is the calendar's one state: no typed-date popup, and a page
    // turned by the mouse wheel moves the date along (same day, cut to the
    // month's length), so the label and the page keys follow it.
    Calendar1->setDateEditEnabled(false);
    // When the page is turned, the date takes the same day in the new month. For example, 31
    // January 2024 turned to February 2024 gives addMonths(0 × 12 + 2 − 1) = 29 February 2024.
    connect(Calendar1, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate date = Calendar1->selectedDate();
        // When setSelectedDate itself moves the page, the page already matches the date, so this
        // test stops any further change.
        if (date.year() != year || date.month() != month)
            Calendar1->setSelectedDate(
                date.addMonths((year - date.year()) * 12 + month - date.month()));
    });
    // The day grid is the calendar's inner QTableView, found by type. Base and alternate base are
    // both lime, so every row looks the same.
    auto *grid = Calendar1->findChild<QTableView *>();
    QPalette lime = grid->palette();
    lime.setColor(QPalette::Base, QColor(0x00, 0xFF, 0x00));
    lime.setColor(QPalette::AlternateBase, QColor(0x00, 0xFF, 0x00));
    grid->setPalette(lime);

    // Only these four widgets are filtered, so page and Escape keys count only when one of them
    // has focus.
    for (QWidget *w : { static_cast<QWidget *>(grid), static_cast<QWidget *>(BitBtn1),
             static_cast<QWidget *>(BitBtn2), static_cast<QWidget *>(Button1) })
        w->installEventFilter(this);

    connect(Calendar1, &QCalendarWidget::selectionChanged, this, &TCalendrier::Calendar1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TCalendrier::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TCalendrier::BitBtn2Click);
    connect(Button1, &QPushButton::clicked, this, &TCalendrier::Button1Click);
}

void TCalendrier::updateMonthLabel()
{
    const QDate date = Calendar1->selectedDate();
    // The month name comes from the default locale, followed by two spaces and a four-digit year.
    // In a French locale, March 1998 gives "mars  1998".
    Label1->setText(QLocale().monthName(date.month(), QLocale::LongFormat) + QStringLiteral("  ")
        + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')));
    // Keeping the label at the full panel width keeps the text centred after it changes.
    Label1->resize(372, Label1->height());
}

void TCalendrier::stepMonth(int months)
{
    // QDate::addMonths keeps the day, cut to the target month's last day.
    Calendar1->setSelectedDate(Calendar1->selectedDate().addMonths(months));
}

void TCalendrier::FormActivate()
{
    updateMonthLabel();
}

void TCalendrier::Calendar1Change()
{
    updateMonthLabel();
}

void TCalendrier::BitBtn1Click()
{
    stepMonth(-1);
}

void TCalendrier::BitBtn2Click()
{
    stepMonth(+1);
}

void TCalendrier::Button1Click()
{
    close();
}

bool TCalendrier::Calendar1KeyDown(int key)
{
    switch (key) {
    case Qt::Key_PageDown:
        stepMonth(+1);
        return true;
    case Qt::Key_PageUp:
        stepMonth(-1);
        return true;
    case Qt::Key_Escape:
        // Escape closes the dialog from any filtered widget.
        close();
        return true;
    default:
        return false;
    }
}

bool TCalendrier::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only keys without modifiers, or with just the keypad flag, are handled. Shift+Page Down,
        // for example, goes on to the calendar.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (Calendar1KeyDown(key->key()))
                return true;
            // Enter presses the focused button.
            auto *button = qobject_cast<QPushButton *>(watched);
            if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                // Enter clicks the button directly and is consumed, so it never reaches the
                // dialog's default handling.
                button->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCalendrier::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the calendar on the first show only. Later shows leave it where it was.
    if (!m_openedOnce) {
        m_openedOnce = true;
        Calendar1->setFocus();
    }
    FormActivate();
}
