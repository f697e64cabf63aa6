#pragma once
// One ledger head of the chart of accounts ("Ac_Mst" with its branch
// balances row in "Ac_Sub"), the operations on ledgers and account classes,
// and the balance queries every book and screen asks.
//
// An account code is the three-character ident of the ledger's group
// followed by a five-digit serial ("13700001"). Heads 132 (sundry debtors)
// and 263 (sundry creditors) are party heads with a row in "Client_Mst".

#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

// Opening and period figures of one ledger, as a trial balance needs them.
struct LedgerBalance {
    Decimal opBalDr, opBalCr;    // openings plus postings before the period
    Decimal periodDr, periodCr;  // postings within the period
    Decimal opening() const { return opBalDr - opBalCr; }
    Decimal closing() const { return opening() + periodDr - periodCr; }
};

// The ledgers a grouped balance query covers: every ledger when both lists
// are empty, else those whose code begins with one of `heads` (three
// characters) and those whose code is one of `codes`.
struct LedgerSet {
    QStringList heads;
    QStringList codes;
    bool all() const { return heads.isEmpty() && codes.isEmpty(); }
    // " AND (...)" on the code in `column` with its values appended to
    // `binds`; empty for every ledger. A head is sought by a range the code
    // indexes serve (digit heads) besides the exact test.
    QString condition(const QString& column, QVariantList& binds) const;
    // One set per head and one for the codes (the set itself when it is every
    // ledger); the parts do not overlap when no code lies in a listed head.
    std::vector<LedgerSet> parts() const;
};

// Sets the program's site choice (SelSiteCode, which GetOpBal reads) for a
// scope and gives the old one back: for callers whose own rule fixes the
// site of an opening balance.
class ScopedSiteChoice {
public:
    explicit ScopedSiteChoice(int site);
    ~ScopedSiteChoice();
    ScopedSiteChoice(const ScopedSiteChoice&) = delete;
    ScopedSiteChoice& operator=(const ScopedSiteChoice&) = delete;

private:
    int chosen_;
};

class Acc {
public:
    // The AddNew values of SaveAcc and SaveAccClass.
    static constexpr int Add = -1;
    static constexpr int Modify = 0;

    // Branch selectors of the balance queries besides a branch number.
    static constexpr int AllBranches = -1;

    // Balances row of one branch.
    QString AsCrDr;  // "C" or "D"; also the ledger's side
    Decimal AsOpBalCr, AsOpBalDr;
    int AsBranch = 0;
    Decimal AsCurBal;
    std::array<Decimal, 12> AsMonth{};  // "As_1" .. "As_12"

    // The ledger.
    QString AcGroupName;  // name of the ledger's group ("Hd_Levels")
    QString AcGroup;
    QString AcH3Ident;    // ident of the group; decides a new code and detects a group change
    QString AcClassName;
    QString AcFS;
    int AcClass = 0;
    QString AcLisName;
    QString AcName;
    QString AcCode;
    // The ledger as it was stored when a screen opened it for Modify or
    // Delete (openLedger): a Modify is written only while it is still so.
    OpenedDocument Opened;

    // A ledger head (its row and its balances rows) as a screen opens it.
    static DocumentKind ledgerDocument();
    // Remembers ledger `accCode` as stored now in Opened; call before GetAcDetails.
    void openLedger(const QString& accCode);

    // Adds (Add) or modifies (Modify) the ledger in the properties; AcCode
    // holds the code saved. A modify whose AcH3Ident differs from the head of
    // AcCode moves the ledger to that group: asked first, then saved anew
    // under a new code with every stored use of the old code rewritten, all in
    // one transaction; addNew becomes Add. False when nothing was saved
    // (refused, no such ledger, no group, no name, a side AsCrDr other than
    // C or D in either case, the group's serials used up). A
    // ledger made or renamed to a name another ledger holds is refused with
    // LedgerNameTakenText, asked inside the save's transaction.
    bool SaveAcc(int& addNew);
    static const QString LedgerNameTakenText;
    // True when the ledger has neither an opening balance nor postings;
    // otherwise says why not. Deletes nothing.
    bool DeleteAcc(const QString& accCode);
    // Why the ledger cannot be deleted ("Opening Balance Exists. ...",
    // "Transaction Exists. ..."), or an empty text when it can; shows
    // nothing. Asked inside a write transaction it first holds off posting
    // saves to the transaction's end, so a delete that follows in the same
    // transaction cannot leave a posting on a deleted ledger.
    static QString DeleteRefusal(Connection& c, const QString& accCode);
    // Creates whichever of the four fixed ledgers is missing.
    void AddDefautHeads();
    // Loads a ledger and its balances row of BranchCode; false when no such ledger.
    bool GetAcDetails(const QString& accCode);

    // Adds (Add: the next class code) or renames (AcClass) the class
    // AcClassName; false, nothing written, when another class has that name
    // (asked inside the save's transaction). Shows nothing: the window tells.
    // A class without a name is refused with DbError (NoClassNameText),
    // nothing written.
    bool SaveAccClass(int addNew);
    // "Enter the Class Name": a class without a name, refused by the window
    // and the save.
    static const QString NoClassNameText;
    bool GetAccClass(int classCode);

    // Balance queries. brnchCd is a branch number or AllBranches; positive is
    // debit. Sums run in SQL on exact integers.
    //
    // Opening of a ledger at frmDate: the openings row (replacing what the
    // caller passed in opBalDr and opBalCr when there is one) plus the
    // postings dated before frmDate. Postings are limited to the site chosen
    // on the current screen, SelSiteCode, when it is above 0; toDate and
    // siteSel are taken and not used. Always true.
    static bool GetOpBal(const QString& accCode, const QDate& frmDate, const QDate& toDate, int brnchCd,
                         Decimal& opBalDr, Decimal& opBalCr, std::optional<int> siteSel = std::nullopt);
    // Debits minus credits posted from frmDate to toDate, both inclusive.
    static Decimal GetClBal(const QString& accCode, const QDate& frmDate, const QDate& toDate, int brnchCd);
    // Openings plus every posting up to and including asOn.
    static Decimal GetClBalAsOn(const QString& accCode, const QDate& asOn, int brnchCd);
    // The figures of GetOpBal (at `from`, limited to `site` when above 0) and
    // of the postings from `from` to `to` for every ledger at once, by code:
    // a few grouped queries in place of one set of queries per ledger.
    // With a `ledgers` set only its ledgers, and only those with an openings
    // row or a posting up to `to`, are in the map.
    static std::map<QString, LedgerBalance> GetPeriodBalances(const QDate& from, const QDate& to, int brnchCd,
                                                              int site = 0, const LedgerSet& ledgers = {});

private:
    bool save(int& addNew, bool keepCode);
};

}  // namespace kovra
