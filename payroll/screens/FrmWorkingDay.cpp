#include "FrmWorkingDay.h"

#include "FigureCap.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "PayrollScreens.h"
#include "Database.h"
#include "Seams.h"
#include "SheetScreen.h"
#include "WorkDays.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra {

namespace {

struct MonthBox {
    const char *box, *label;
    int month;
    const char* designText;
};
// In financial-year order; each box's Enter or Down goes to the next one (March
// stays), Up to the previous one (April's goes to May).
const MonthBox kMonths[] = {
    {"TxtApril", "April", 4, "30"},   {"TxtMay", "May", 5, "31"},          {"TxtJune", "June", 6, "30"},
    {"TxtJuly", "July", 7, "31"},     {"TxtAug", "August", 8, "30"},       {"TxtSept", "September", 9, "31"},
    {"TxtOct", "October", 10, "30"},  {"TxtNov", "November", 11, "31"},    {"TxtDec", "December", 12, "30"},
    {"TxtJanu", "Januaruy", 1, "31"}, {"TxtFeb", "February", 2, "29"},     {"TxtMar", "March", 3, "31"},
};

}  // namespace

FrmWorkingDay::FrmWorkingDay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmWorkingDay"));
    setWindowTitle(QStringLiteral("Employee"));
    auto* head = new QLabel(QStringLiteral("WORKING DAY ENTRY"), this);
    head->setObjectName(QStringLiteral("LblHead"));

    auto* boxes = new QGridLayout;
    const int count = int(std::size(kMonths));
    for (int i = 0; i < count; ++i) {
        const MonthBox& m = kMonths[i];
        auto* label = new QLabel(QString::fromLatin1(m.label), this);
        label->setObjectName(QStringLiteral("Lbl") + QString::fromLatin1(m.box).mid(3));
        auto* box = new QLineEdit(QString::fromLatin1(m.designText), this);
        box->setObjectName(QLatin1String(m.box));
        box->setMaximumWidth(twipsToPixels(900));
        box->installEventFilter(this);
        label->setBuddy(box);
        boxes->addWidget(label, i % 6, (i / 6) * 2);
        boxes->addWidget(box, i % 6, (i / 6) * 2 + 1);
        months_.push_back({box, m.month, std::min(i + 1, count - 1), i == 0 ? 1 : i - 1,
                           QLocale::c().monthName(m.month), box->text()});
    }

    auto* buttons = new QHBoxLayout;
    auto* add = payroll::addButton(this, buttons, "CmdAdd", "&Add");
    auto* edit = payroll::addButton(this, buttons, "CmdEdit", "&Modify");
    auto* close = payroll::addButton(this, buttons, "CmdClose", "&Close");
    for (QPushButton* b : {add, edit})
        connect(b, &QPushButton::clicked, this, [this] { months_.front().box->setFocus(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    layout->addStretch();

    ApplyFormStyle(this, QString());
    move(twipsToPixels(1500), y());
    payroll::guarded([this] {
        // Each row read for the saves to hold to before any is shown.
        std::vector<std::pair<QVariant, QString>> keys;
        for (const Month& m : months_)
            keys.emplace_back(m.month, m.name);
        shown_.pick(Cn(), workingDaysKind(), keys);
        const std::map<int, int> stored = workingDaysByMonth();
        for (Month& m : months_)
            if (const auto it = stored.find(m.month); it != stored.end())
                m.box->setText(m.shown = QString::number(it->second));
    });
}

FrmWorkingDay::~FrmWorkingDay()
{
    // The boxes outlive the months while the window comes down: nothing of
    // theirs reaches the filter then.
    for (const Month& m : months_)
        m.box->removeEventFilter(this);
}

FrmWorkingDay::Month* FrmWorkingDay::monthOf(const QObject* box)
{
    for (Month& m : months_)
        if (m.box == box)
            return &m;
    return nullptr;
}

void FrmWorkingDay::showStored(Month& m)
{
    shown_.pickAgain(m.month);
    const std::map<int, int> stored = workingDaysByMonth();
    if (const auto it = stored.find(m.month); it != stored.end())
        m.box->setText(m.shown = QString::number(it->second));
    else
        m.shown = m.box->text();
}

bool FrmWorkingDay::take(Month& m)
{
    const QString text = m.box->text();
    if (text == m.shown)
        return true;
    // A number a month's INTEGER column cannot hold is refused, never
    // stored cut to the largest it holds: the cursor goes back to it.
    if (WholeNumberTooLarge(text, IntegerColumnLargest)) {
        seams::prompt().message(QStringLiteral("Invalid Number"));
        QTimer::singleShot(0, m.box, [box = QPointer<QLineEdit>(m.box)] {
            if (box)
                box->setFocus();
        });
        return false;
    }
    const int days = payroll::wholeNumber(text);
    bool stored = false;
    if (shown_.save({m.month}, [&] { stored = setWorkingDays(m.month, days); }) != ShownWrite::Written) {
        // Changed or deleted on another workstation (said): the box shows
        // what is stored now.
        payroll::guarded([&] { showStored(m); });
        return false;
    }
    if (stored)
        m.box->setText(m.shown = QString::number(days));
    else
        m.shown = text;  // a month without a row stores nothing, as Enter there does
    return true;
}

bool FrmWorkingDay::eventFilter(QObject* watched, QEvent* event)
{
    Month* m = monthOf(watched);
    if (!m)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // Left by mouse, Tab, a button or its Alt+letter: what the box shows
        // is stored as Enter would store it. A message box or a list taking
        // the keyboard for a moment is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            payroll::guarded([&] { take(*m); });
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = KeyCodeOf(static_cast<QKeyEvent*>(event));
    if (key == vk::Return) {
        // Stored figures always fit, so a box too large was typed and not
        // entered: Enter anywhere stores nothing until it is mended, and
        // the cursor goes to it.
        for (const Month& other : months_) {
            if (!WholeNumberTooLarge(other.box->text(), IntegerColumnLargest))
                continue;
            other.box->setFocus();
            seams::prompt().message(QStringLiteral("Invalid Number"));
            return true;
        }
        bool taken = false;
        payroll::guarded([&] { taken = take(*m); });
        if (!taken)
            return true;
        if (m->month == 3 && shown_.stored(m->month))
            seams::prompt().message(QStringLiteral("Modified Successfully"));
    }
    if (key == vk::Return || key == vk::Down || key == vk::Up) {
        MoveFocus(months_[m->next].box, key, months_[m->previous].box);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmWorkingDay::closeEvent(QCloseEvent* event)
{
    // A figure typed and not yet stored is stored now, or the window stays
    // open on it with the reason said.
    for (Month& m : months_) {
        bool taken = false;
        payroll::guarded([&] { taken = take(m); });
        if (!taken) {
            event->ignore();
            return;
        }
    }
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
