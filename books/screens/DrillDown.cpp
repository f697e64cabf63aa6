/*
 * Opens the voucher behind a book line. It looks up the posting's type and number in Trn_Mst by
 * reference number, chooses an entry screen from the type and the book family, checks that
 * admitScreen allows it, and shows the window beside the book. It returns nullptr whenever nothing
 * opens, and a database error is shown rather than thrown.
 */
#include "DrillDown.h"

#include "Database.h"
#include "EntryForms.h"
#include "FrmBankRecAndPmt.h"
#include "FrmJournal.h"
#include "FrmJournalNew.h"
#include "FrmRecAndPmt.h"
#include "LedgerDrillIn.h"
#include "ScreenDispatch.h"

#include <QSqlQuery>

namespace kovra::books {

namespace {

// A journal screen that cannot load the number is deleted here, so the caller gets nullptr rather
// than an unfilled window.
template <typename Screen>
QWidget* journalWindow(int journalNo)
{
    auto* screen = new Screen;
    if (!screen->drillIn(journalNo)) {
        delete screen;
        return nullptr;
    }
    return screen;
}

}  // namespace

QWidget* DrillDown(qint64 trnRefNo, BookFamily family, QWidget* book)
{
    // Reference 0, which a blank reference cell yields, opens nothing and runs no query.
    if (trnRefNo == 0)
        return nullptr;
    QWidget* voucher = nullptr;
    try {
        QSqlQuery q = Cn().exec(QStringLiteral("SELECT Trn_TrnType, Trn_TrnNo FROM Trn_Mst WHERE Trn_RefNo = ?"),
                                {trnRefNo});
        if (!q.next())
            return nullptr;
        const QString kind = q.value(0).toString().trimmed();
        const int documentNo = q.value(1).toInt();
        QString screen;
        // A BRPM line from the cash book, or any other type, leaves screen empty and opens
        // nothing.
        if (kind == u"RCPM")
            screen = QStringLiteral("FrmRecAndPmt");
        else if (kind == u"BRPM" && family != BookFamily::CashBook)
            screen = QStringLiteral("FrmBankRecAndPmt");
        else if (kind == u"JRNL")
            screen = family == BookFamily::DayBook ? QStringLiteral("FrmJournalNew") : QStringLiteral("FrmJournal");
        // The entry screen opens ready to change the voucher: only for a
        // user whose level the menu would let open it.
        if (screen.isEmpty() || !admitScreen(screen))
            return nullptr;
        // The type is tested again to call the chosen screen's drillIn, and JRNL falls to the last
        // branch.
        if (kind == u"RCPM")
            voucher = FrmRecAndPmt::drillIn(documentNo);
        else if (kind == u"BRPM")
            voucher = FrmBankRecAndPmt::drillIn(documentNo);
        else
            voucher = family == BookFamily::DayBook ? journalWindow<FrmJournalNew>(documentNo)
                                                    : journalWindow<FrmJournal>(documentNo);
    } catch (const DbError& e) {
        showDbError(e);
        return nullptr;
    }
    if (voucher)
        showBeside(voucher, book);
    return voucher;
}

}  // namespace kovra::books
