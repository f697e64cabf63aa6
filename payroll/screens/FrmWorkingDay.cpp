#include "FrmWorkingDay.h"

#include "FigureCap.h"
#include "FormStyle.h"
#include "KeyHandling.h"
#include "PayrollScreens.h"
#include "Seams.h"
#include "SheetScreen.h"
#include "WorkDays.h"

#include <QCloseEvent>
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
        months_.push_back({box, m.month, std::min(i + 1, count - 1), i == 0 ? 1 : i - 1});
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
        const std::map<int, int> stored = workingDaysByMonth();
        for (const Month& m : months_)
            if (const auto it = stored.find(m.month); it != stored.end())
                m.box->setText(QString::number(it->second));
    });
}

bool FrmWorkingDay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (const Month& m : months_) {
            if (m.box != watched)
                continue;
            const int key = KeyCodeOf(static_cast<QKeyEvent*>(event));
            // A number a month's INTEGER column cannot hold is refused, never
            // stored cut to the largest it holds. Stored figures always fit,
            // so such a box was typed and not entered: Enter anywhere (or an
            // action taking the typed boxes) stores nothing until it is
            // mended, and the cursor goes to it.
            if (key == vk::Return) {
                for (const Month& other : months_) {
                    if (!WholeNumberTooLarge(other.box->text(), IntegerColumnLargest))
                        continue;
                    other.box->setFocus();
                    seams::prompt().message(QStringLiteral("Invalid Number"));
                    return true;
                }
            }
            if (key == vk::Return) {
                payroll::guarded([&] {
                    if (setWorkingDays(m.month, payroll::wholeNumber(m.box->text())) && m.month == 3)
                        seams::prompt().message(QStringLiteral("Modified Successfully"));
                });
            }
            if (key == vk::Return || key == vk::Down || key == vk::Up) {
                MoveFocus(months_[m.next].box, key, months_[m.previous].box);
                return true;
            }
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmWorkingDay::closeEvent(QCloseEvent* event)
{
    SetFocusColor(nullptr, this, true);
    QWidget::closeEvent(event);
}

}  // namespace kovra
