/*
 * Builds the cash book's printed layout as plain data for the report layer and registers a
 * function that builds each layout of the books under its report name. The cash book function
 * fills a page header, one group, a detail band and a page footer. Each of the two trial entries
 * passes its own flag to trialLayout.
 */
#include "BookLayouts.h"

#include "TrialReport.h"

namespace kovra::books {

using namespace report;

report::Layout cashBookLayout()
{
    Layout l;
    l.name = QStringLiteral("RepCashBook");
    // Columns across the 10466 twips between the margins.
    const int date = 0, bill = 1250, particulars = 2700, debit = 7200, credit = 8866;
    const int amountWidth = 1600;

    l.pageHeader.height = 1500;
    l.pageHeader.items = {
        value("CompanyName", 0, 0, 10466, Align::Center).bolded().sized(13),
        value("CompanyAdd1", 0, 300, 10466, Align::Center),
        value("RepHead", 0, 620, 7800).bolded(),
        pageText("Page %1 of %2", 7866, 620, 2600, Align::Right),
        text("Date", date, 1080, 1200).bolded(),
        text("Bill/Vch No", bill, 1080, 1400).bolded(),
        text("Particulars", particulars, 1080, 4400).bolded(),
        text("Debit", debit, 1080, amountWidth, Align::Right).bolded(),
        text("Credit", credit, 1080, amountWidth, Align::Right).bolded(),
        line(0, 1400, 10466, 1400),
    };
    // Detail rows are grouped on Rl_Group, each group headed by a 300-twip band showing the
    // group's value in bold.
    Group g;
    g.column = QStringLiteral("Rl_Group");
    g.header.height = 300;
    g.header.items = {groupValue(0, 0, 40, 6000).bolded().sized(9)};
    l.groups = {g};
    l.detail.height = 255;
    l.detail.items = {
        field("Rl_Date", date, 0, 1200).sized(9),
        field("Rl_SlNo", bill, 0, 1400).sized(9),
        field("Rl_Name", particulars, 0, 4450).sized(9),
        field("Rl_DrAmt", debit, 0, amountWidth, Align::Right).sized(9),
        field("Rl_CrAmt", credit, 0, amountWidth, Align::Right).sized(9),
    };
    l.pageFooter.height = 300;
    l.pageFooter.items = {value("Print date", 0, 40, 3000).sized(8)};
    return l;
}

void registerLayouts()
{
    registerLayout(QStringLiteral("RepCashBook"), cashBookLayout);
    // registerLayout takes a function without arguments, so each lambda fixes trialLayout's flag
    // for its name.
    registerLayout(QStringLiteral("RepTrialnew"), [] { return trialLayout(false); });
    registerLayout(QStringLiteral("RepTrialnewGrp"), [] { return trialLayout(true); });
}

}  // namespace kovra::books
