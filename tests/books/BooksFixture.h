#pragma once
// The voucher screens' company (financial year 2026-27, the posting
// fixture's ledgers) with a rent ledger besides; postings written straight
// into "Trn_Mst" and "Trn_Sub" with the numbers and kinds a case needs, and a
// grid read back as text lines.

#include "CompanyLeftBroken.h"
#include "../accounts/VoucherScreenFixture.h"
#include "BookGrid.h"
#include "LoginState.h"
#include "WorkbookCells.h"
#include "HangBound.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace kovra::test {

// The text of a PDF a report wrote, laid out as printed ("" and a failure when pdftotext is missing).
inline QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(test::kHangMs)) {
        ADD_FAILURE() << "pdftotext is needed (poppler-utils)";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

class BooksTest : public VoucherScreenFixture {
protected:
    static constexpr const char* Rent = "42000001";
    static constexpr const char* Purchase = "51100001";
    static constexpr const char* Wages = "47000001";
    static constexpr const char* Cash = "13700001";

    void SetUp() override
    {
        VoucherScreenFixture::SetUp();
        if (IsSkipped())
            return;
        SelSiteCode = 0;
        Cn().exec(QStringLiteral("INSERT INTO Ac_Mst (Ac_Code, Ac_Name, Ac_lisName, Ac_Class, ac_crdr, Ac_FS) "
                                 "VALUES (?, 'RENT A/C', 'RENT A/C', 0, 'D', 'F')"),
                  {QString::fromLatin1(Rent)});
    }

    struct Post {
        int refNo;
        QDate date;
        const char* dCode;
        const char* cCode;
        const char* amount;
        const char* trnType = "RCPM";
        int trnNo = 0;
        const char* bill = "";
        const char* vch = "";
        const char* narration = "";
        const char* branch = "1";
    };
    void post(const Post& p)
    {
        test::companyLeftBroken("postings are written straight into the ledger as the input under test, without the documents they belong to");
        Cn().exec(QStringLiteral("INSERT INTO Trn_Mst (Trn_RefNo, Trn_Date, Trn_DCode, Trn_CCode, Trn_Amt, Trn_BillNo, "
                                 "Trn_VchNo, Trn_Type, Trn_Fs, Trn_BrCd, Trn_Site, Trn_TrnNo, Trn_TrnType) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 'C', 'F', ?, 0, ?, ?)"),
                  {p.refNo, p.date, QString::fromLatin1(p.dCode), QString::fromLatin1(p.cCode), dec(p.amount).toDb(),
                   QString::fromLatin1(p.bill), QString::fromLatin1(p.vch), QString::fromLatin1(p.branch),
                   p.trnNo ? p.trnNo : p.refNo, QString::fromLatin1(p.trnType)});
        Cn().exec(QStringLiteral("INSERT INTO Trn_Sub (Trs_RefNo, Trs_Narr1) VALUES (?, ?)"),
                  {p.refNo, QString::fromLatin1(p.narration)});
    }
    void cashOpening(const char* dr, const char* cr)
    {
        Cn().exec(QStringLiteral("UPDATE Ac_Sub SET As_OpBalDr = ?, As_OpBalCr = ? WHERE As_Code = ? AND As_Branch = 1"),
                  {dec(dr).toDb(), dec(cr).toDb(), QString::fromLatin1(Cash)});
    }

    // Each data row as "date|bill|particulars|debit|credit|refNo", followed by
    // " 6:red" and the like for each coloured amount cell.
    static QStringList lines(const books::BookGrid& g)
    {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c : {0, 2, 4, 6, 8, 9})
                cells << g.text(r, c);
            QString line = cells.join(u'|');
            for (int c : {6, 8}) {
                const QColor color = g.cellColor(r, c);
                if (color == QColor(Qt::red))
                    line += QStringLiteral(" %1:red").arg(c);
                else if (color == QColor(Qt::green))
                    line += QStringLiteral(" %1:green").arg(c);
                else if (color == QColor(Qt::blue))
                    line += QStringLiteral(" %1:blue").arg(c);
            }
            out << line;
        }
        return out;
    }
};

inline QDate d(int day, int month, int year = 2026) { return QDate(year, month, day); }

// Esc pressed in `w` (of a window that may not be active), then the window
// deletions it caused carried out.
inline void escapeIn(QWidget* w)
{
    w->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &esc);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace kovra::test
