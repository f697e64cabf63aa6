/*
 * Two period reports on RegisterScreen: the pay register and the site job register. Each
 * constructor gives its columns with widths and a layout name, then calls finish. The base screen
 * calls fill(from, to), which takes ready rows from a payroll function. fill writes them numbered
 * from cell row 1, with a Total row straight after. In the pay register, the emp type box takes
 * salary-type keys and runs cmdShow on Enter; Enter on a grid row opens the ledger of the account
 * code in column 11.
 */
#include "FrmPayRegisterRpt.h"

#include "LedgerDrillIn.h"
#include "LoginState.h"
#include "PayRegisters.h"
#include "PayrollScreens.h"
#include "Seams.h"
#include "Startup.h"
#include "TextFormat.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Every pay register figure, days included, goes through FormatAmount.
QString amount(Decimal d) { return FormatAmount(d); }

}  // namespace

// Column 11 has zero width and carries each employee's account code for openLedger. The Total row
// gives no code for it.
FrmPayRegisterRpt::FrmPayRegisterRpt(QWidget* parent)
    : RegisterScreen("FrmPayRegisterRpt", QStringLiteral("Pay Register"),
                     // Wide enough for amounts in lakhs; the unused column 7 is hidden.
                     {{QStringLiteral("Sl No"), 500}, {QStringLiteral("Name"), 3600}, {QStringLiteral("Opening"), 1600},
                      {QStringLiteral("Days"), 800}, {QStringLiteral("Credit"), 1600}, {QStringLiteral("Debit"), 1600},
                      {QStringLiteral("Net"), 1600}, {QString(), 0}, {QString(), 1000},
                      {QStringLiteral("Closing"), 1700}, {QString(), 0}, {QString(), 0}},
                     parent)
{
    layoutName_ = QStringLiteral("RepPayReg");
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Emp Type"), this));
    // The register starts on salary type M.
    txtEmpType_ = new QLineEdit(QStringLiteral("M"), this);
    txtEmpType_->setObjectName(QStringLiteral("TxtEmpType"));
    txtEmpType_->setMaxLength(1);
    txtEmpType_->setMaximumWidth(60);
    row->addWidget(txtEmpType_);
    // The department choice has no actions.
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QHBoxLayout(frame1);
    const QList<QPair<const char*, QString>> opts{{"OptDepart", QStringLiteral("DepartMent ")},
                                                  {"OptJunier", QStringLiteral("Junior Staff")},
                                                  {"OptSenier", QStringLiteral("Senior Staff")}};
    for (const auto& [name, text] : opts) {
        auto* o = new QRadioButton(text, frame1);
        o->setObjectName(QLatin1String(name));
        // Department is the option checked at first.
        o->setChecked(qstrcmp(name, "OptDepart") == 0);
        options->addWidget(o);
    }
    auto* department = new QLineEdit(frame1);
    department->setObjectName(QStringLiteral("TxtDepartment"));
    options->addWidget(new QLabel(QStringLiteral("Department"), frame1));
    options->addWidget(department);
    row->addWidget(frame1, 1);
    top_->addLayout(row);
    // The filter lets eventFilter turn keys into salary types before the box sees them.
    txtEmpType_->installEventFilter(this);
    finish(1060, 560);
}

void FrmPayRegisterRpt::fill(const QDate& from, const QDate& to)
{
    // The type is passed as typed; the rows and the total for that type and period come back
    // together.
    const payroll::PayRegister r = payroll::payRegister(txtEmpType_->text(), from, to);
    int n = 0;
    for (const payroll::PayRegisterRow& e : r.rows) {
        ++n;
        // Columns 7 and 10 stay blank, and column 8 always shows a zero amount.
        setRow(n, {QString::number(n), e.name, amount(e.opening), amount(e.days), amount(e.credits), amount(e.debits),
                   amount(e.net()), QString(), amount(Decimal()), amount(e.closing()), QString(), e.accCode});
    }
    const payroll::PayRegisterRow& t = r.total;
    // The Total row sits directly below the last employee; with no employees it is row 1.
    setRow(n + 1, {QString(), QStringLiteral("Total"), amount(t.opening), amount(t.days), amount(t.credits),
                   amount(t.debits), amount(t.net()), QString(), amount(Decimal()), amount(t.closing())});
    focusFirstRow();
}

void FrmPayRegisterRpt::openLedger()
{
    const int row = grid_->currentRow() + 1;
    // An empty code, as on the Total row, opens nothing.
    const QString code = cell(row, 11).trimmed();
    if (code.isEmpty())
        return;
    SelSiteCode = 0;
    // Text that does not match ShortDateFormat gives an invalid QDate, and that is passed on as it
    // is.
    const QDate from = QDate::fromString(medFromDate_->text(), ShortDateFormat);
    const QDate to = QDate::fromString(medToDate_->text(), ShortDateFormat);
    openLedgerFor(code, from, to, this);
}

bool FrmPayRegisterRpt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == grid_ && enter) {
            payroll::guarded([this] { openLedger(); });
            return true;
        }
        if (watched == txtEmpType_) {
            // An empty type means the key is not one of the salary-type keys.
            const QString type = payroll::salaryTypeForKey(key);
            if (enter)
                payroll::guarded([this] { cmdShow(); });
            else if (!type.isEmpty())
                txtEmpType_->setText(type);
            // Typed characters are not inserted; other keys (arrows, Tab) act as usual.
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (enter || !type.isEmpty() || (!text.isEmpty() && text.at(0).isPrint()))
                return true;
        }
    }
    return RegisterScreen::eventFilter(watched, event);
}

FrmSiteJobRegisterRpt::FrmSiteJobRegisterRpt(QWidget* parent)
    : RegisterScreen("FrmSiteJobRegisterRpt", QStringLiteral("Site Job Register"),
                     {{QStringLiteral("Sl No"), 500}, {QStringLiteral("Site Name"), 6000}, {QStringLiteral("Days"), 1000},
                      {QStringLiteral("Per Day"), 2000}, {QStringLiteral("Amount"), 2000}, {QString(), 0}},
                     parent)
{
    layoutName_ = QStringLiteral("RepSiteJobReg");
    finish(900, 520);
}

void FrmSiteJobRegisterRpt::fill(const QDate& from, const QDate& to)
{
    const payroll::SiteJobRegister r = payroll::siteJobRegister(from, to);
    int n = 0;
    for (const payroll::SiteJobRow& s : r.rows) {
        ++n;
        // perDay is empty for some rows, and their Per Day cell stays blank.
        const auto perDay = s.perDay();
        setRow(n, {QString::number(n), s.name, FormatAmount(s.days), perDay ? FormatAmount(*perDay) : QString(),
                   FormatAmount(s.amount)});
    }
    // The Total row adds up days and amount only; no per-day figure is given for the total.
    setRow(n + 1, {QString(), QStringLiteral("Total"), FormatAmount(r.days), QString(), FormatAmount(r.amount)});
    focusFirstRow();
}

}  // namespace kovra
