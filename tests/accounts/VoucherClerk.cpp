// One run of the program at one workstation, played by a clerk at the cash
// window, for the tests of answers owed beyond a window and a run: it opens
// the company named on its command line with the per-user folder `--home`
// and goes through `--steps`, printing every message the clerk reads as
// "MSG <text>" and, at the end, "VOUCHERS <count>".
//
//   kovra_voucher_clerk <connection options> --company CODE --home DIR --steps STEP,STEP,...
//                       [--answer-wait SECONDS]
//
// Steps: "login" (what the login into the company tells), "open" (the cash
// window opened and shown for a moment), "pay:AMOUNT" (a payment to RAVI
// TRADERS on 14/06/2026 typed into the window), "save" (Save clicked),
// "heed" (Save clicked unless the clerk has read that the voucher was saved),
// "hold" (prints "HOLD" and waits for a line on the standard input, so the
// test can cut the line), "close" (the window closed). Its workstation name
// comes from KOVRA_HOST.

#include "DialogSeams.h"
#include "FrmRecAndPmt.h"
#include "LoginState.h"
#include "SaveToken.h"
#include "Seams.h"
#include "User.h"
#include "WorkerArgs.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace kovra;

namespace {

class PrintingPrompt final : public Prompt {
public:
    QStringList told;
    void message(const QString& text, const QString&, MsgIcon) override
    {
        told << text;
        std::printf("MSG %s\n", qPrintable(text));
        std::fflush(stdout);
    }
    bool askYesNo(const QString& text, const QString& title, bool defaultYes) override
    {
        message(text, title, MsgIcon::Question);
        return defaultYes;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }
};

void typeKeys(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QMap<QString, QString> arg = test::workerOptions(app.arguments());
    auto prompt = std::make_shared<PrintingPrompt>();
    seams::setPrompt(prompt);
    seams::setPaths(std::make_shared<FixedPaths>(arg.value(QStringLiteral("home"))));
    installAnswerWaitShown();
    FinYearFrom = QDate(2026, 4, 1);
    FinYearTo = QDate(2027, 3, 31);
    DefEntryDate = QDate(2026, 6, 15);
    CurUserId = 7;
    std::unique_ptr<FrmRecAndPmt> window;
    try {
        Cn().open(test::workerSettings(arg), arg.value(QStringLiteral("company")));
        for (const QString& step : arg.value(QStringLiteral("steps")).split(u',')) {
            if (step == u"login") {
                tellOwedAnswers(Cn());
            } else if (step == u"open") {
                window = std::make_unique<FrmRecAndPmt>();
                window->show();
                window->activateWindow();
                QTest::qWaitForWindowActive(window.get());
                QTest::qWait(300);
            } else if (step.startsWith(u"pay:")) {
                typeKeys(QStringLiteral("14062026"));
                enter();
                typeKeys(QStringLiteral("RAV"));
                enter();
                typeKeys(step.mid(4));
                enter();
                enter();
            } else if (step == u"save" || step == u"heed") {
                if (step == u"heed" && prompt->told.filter(QStringLiteral(" was saved:")).size() > 0)
                    continue;
                QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
            } else if (step == u"hold") {
                std::printf("HOLD\n");
                std::fflush(stdout);
                std::string line;
                std::getline(std::cin, line);
            } else if (step == u"close") {
                window.reset();
            }
        }
        window.reset();
        try {
            std::printf("VOUCHERS %d\n", Cn().scalar(QStringLiteral("SELECT COUNT(*) FROM RecPay_Trn")).toInt());
        } catch (const DbError&) {
            std::printf("VOUCHERS ?\n");  // the server out of reach as the run ends
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
