#pragma once
// The company's printing settings (the one row of "Rm_PrinterSetup") and the
// workstation's printing values in the settings file ("Velmora/...").

#include "Decimal.h"

#include <QString>
#include <optional>

namespace kovra {

struct PrinterSetup {
    // Sales bills on pre-printed stationery: Yes, No, or neither chosen (then
    // "Rm_SlsPrint" and "Rm_Bill" stay unset). Loaded from "Rm_BillPrePrint".
    std::optional<bool> salesPrePrint;
    // The room-bill option, loaded from "Rm_SlsPrint"; the sales option saves it.
    std::optional<bool> roomPrePrint;
    bool purchasePrePrint = false;
    QString graceTime = QStringLiteral("2");
    Decimal luxuryTax1 = Decimal(10), luxuryTax2 = Decimal(15);
    Decimal stValue;
    qint64 linesPerPage = 0;
    bool toKotPrinter = false;
    QString kotPrinter, defaultPrinter;
    qint64 linesBeforeOt = 0, linesAfterOt = 0, linesBeforeBill = 0, linesAfterBill = 0;
    bool reverseLineFeed = false;
};

// This workstation's values: the screen-size percentages and the counter's site.
struct WorkstationPrinting {
    Decimal heightPct, widthPct;
    QString site;
};

// The stored row; the defaults when there is none or it cannot be read.
PrinterSetup loadPrinterSetup();

// Heights or widths above 15 percent shrink screens a lot: the screen warns.
bool formSizeTooLarge(const WorkstationPrinting& w);

enum class BlankLinesBox { BeforeOrder, AfterOrder, BeforeBill, AfterBill };
// The proposed number of blank lines for a box.
int proposeBlankLines(BlankLinesBox box, bool reverseLineFeed);

// Replaces the row in one transaction (throws DbError, keeping the old row),
// then writes the workstation's values: the second-printer switch and name
// and the default printer (with `shown`, the setup the window showed, only
// those the clerk changed: a company's row never becomes the workstation's
// setting unasked), the counter when the site is found in "Site_Mst" (the
// three counter values removed when the site is blank) and the form sizes
// (removed when not above 0); then reloads the program-wide values
// (InitGlobals). A settings file that cannot be written throws std::runtime_error.
void savePrinterSetup(const PrinterSetup& p, const WorkstationPrinting& w, const PrinterSetup* shown = nullptr);

// Sets the counters of the measures 1 to 9 back to 1 in "Itm_Rate" and
// "Its_Name", in one transaction; false when a statement fails.
bool resetSeparateBots();

}  // namespace kovra
