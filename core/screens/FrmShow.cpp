#include "FrmShow.h"
#include "LoginState.h"
#include "ScreenDispatch.h"
#include "Startup.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kovra {

namespace {
constexpr int kTwipsPerPixel = 15;
}

const std::vector<FrmShow::Entry>& FrmShow::entries()
{
    static const std::vector<Entry> e{
        {"LblTran", "Transactions", {}, {}, {}},
        {"Label3", "Legder Head ctrl+L", "FrmAccHead", "MnuMstAcCLedger", "Open New Acc head"},
        {"Label2", "Cash Entry ctrl+C", "FrmRecAndPmt", "MnuTrnAccReceiptsAndPayments", {}},
        {"Label8", "Bank Entry ctrl+B", "FrmBankRecAndPmt", "MnuTrnAccContra", {}},
        {"Label4", "Journal Entry ctrl+J", "FrmJournalNew", "MnuTrnJournalEntr", {}},
        {"LblRep", "Reports", {}, {}, {}},
        {"Label22", "Cash Book ctrl+S", "FrmRepCashBook", "MnuRptAccCashBook", {}, menu::cashBookPlain()},
        {"Label19", "Daily Cash Balance", "FrmRepCashBook", "MnuRptAcCash", {}, menu::cashBookNegativeDays()},
        {"Label16", "Day Book ctrl+Y", "FrmRepDayhBook", "MnuRptAccDayBook", {}},
        {"Label1", " Search By Narration", "FrmRepDayhBook", "MnuRptAccNarration", {}, menu::dayBookNarrationSearch()},
        {"Label10", "Ledger ctrl+D", "FrmRepLedger", "MnuRptAccLedger", {}},
        {"Label6", "Trial Balance ctrl+T", "FrmRepTrialNew", "MnuRptAccTrialBalance", {}},
        {"Label5", "Rec&Payments ctrl+R", "FrmRepTrial", "MnuRptAccReceiptsAndPayments", {}},
        {"LblTools", "Audit Tools", {}, {}, {}},
        // Creating company databases sits with splitting them under the same level.
        {"Label17", "Company Creation", "FrmNewCompany", "MnuTrnAccCmpSplitting", {}},
        {"Lblcmp", {}, "FrmMbr", "MnuMember", {}},
        {"LblFromDate", {}, {}, {}, {}},
        {"Label21", {}, {}, {}, {}},
        {"Label7", {}, {}, {}, {}},
    };
    return e;
}

FrmShow::FrmShow(ScreenDispatch* dispatch, QWidget* parent) : QWidget(parent, Qt::Tool), dispatch_(dispatch)
{
    setObjectName(QStringLiteral("FrmShow"));
    setWindowTitle(QStringLiteral("Form1"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    for (const Entry& e : entries()) {
        auto* l = new QLabel(e.caption, frame);
        l->setObjectName(QString::fromLatin1(e.label));
        if (e.screen.isEmpty() && !e.caption.isEmpty()) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        if (!e.screen.isEmpty()) {
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
        inner->addWidget(l);
    }
    // No wider than the panel's items, so the child windows keep the most room.
    auto* contact = new QLabel(QStringLiteral("Kovra Labs  0484 2360 100"), this);
    contact->setObjectName(QStringLiteral("Label18"));
    outer->addWidget(contact);
}

void FrmShow::load(const QWidget* mainWindow)
{
    findChild<QLabel*>(QStringLiteral("Lblcmp"))->setText(CmpName);
    findChild<QLabel*>(QStringLiteral("LblFromDate"))
        ->setText(QStringLiteral("F Y :  ") + FinYearFrom.toString(ShortDateFormat) + QStringLiteral(" - ") +
                  FinYearTo.toString(ShortDateFormat));
    adjustSize();
    if (mainWindow) {
        const QRect m = mainWindow->frameGeometry();
        move(m.x() + m.width() - frameGeometry().width() - 500 / kTwipsPerPixel, m.y() + 200 / kTwipsPerPixel);
    }
}

void FrmShow::clickLabel(const QString& name)
{
    for (const Entry& e : entries())
        if (name == QLatin1String(e.label) && !e.screen.isEmpty() && dispatch_) {
            dispatch_->open({e.screen, e.guard, e.activity, e.presets, false});
            return;
        }
}

void FrmShow::closeEvent(QCloseEvent* event)
{
    // Beside a main window the panel is only hidden, so the exit's No can show it again.
    if (parentWidget()) {
        event->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(event);
}

bool FrmShow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        clickLabel(watched->objectName());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kovra
