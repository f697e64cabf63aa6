#pragma once
// Store issues and issue returns: notes of goods handed out of the store and
// of goods brought back. Both are a header row (number, date, total, book
// letter) with item lines (serial, line id, item, rate, quantity, amount),
// kept in two pairs of tables of the same shape; a StockNoteTables names the
// pair, and one implementation serves both. No note changes an item's stock
// column or posts to accounts: the stock register sums the lines.

#include "Decimal.h"
#include "ListQuery.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

// The tables of one kind of note and their column prefixes.
struct StockNoteTables {
    QString trn;       // "Iss_Trn" / "Rec_Trn"
    QString sub;       // "Iss_Sub" / "Rec_Sub"
    QString head;      // header column prefix "Ist_" / "Ret_"
    QString line;      // line column prefix "Iss_" / "Res_"
    // The issue screen trims the type box before it falls back to "F"; the
    // return screen falls back only for an empty box, so blanks give "".
    bool trimBeforeDefault = true;

    QString h(const char* column) const { return head + QLatin1String(column); }
    QString l(const char* column) const { return line + QLatin1String(column); }

    static const StockNoteTables& issues();
    static const StockNoteTables& returns();
};

// The book letter a note stores for what the type box holds.
QString NoteBookLetter(const StockNoteTables& t, const QString& typeBox);

// One line of a note.
struct StockNoteLine {
    qint32 slNo = 0;
    qint32 itmIssId = 0;
    qint32 itCd = 0;
    QString name;
    Decimal rate;
    Decimal qty;
    Decimal total;
};

// The header and the current line of a note, as the record classes hold them
// while a note is written line after line.
class StockNote {
public:
    explicit StockNote(const StockNoteTables& t) : t_(t) {}
    virtual ~StockNote() = default;
    const StockNoteTables& tables() const { return t_; }

    // Header.
    qint32 refNo = 0;  // 0 before a new note is saved
    qint32 no = 0;
    QDate date;
    qint32 from = 0;  // the sites are never chosen on the screens: 0
    qint32 to = 0;
    Decimal total;
    QString fs;
    // Current line.
    qint32 itmIssId = 0;
    qint32 slNo = 0;
    qint32 itCd = 0;
    QString name;
    Decimal rate;
    Decimal qty;
    Decimal lineTotal;

    // Writes the header row. Adding draws the key (largest plus one, under
    // the table's lock when a WriteTransaction is open) into refNo. Rewriting
    // a note that is no longer there writes nothing and gives false.
    bool saveTrn(Connection& c, bool addNew);
    // Appends the current line under the header's key, number, date, sites and letter.
    void saveSub(Connection& c);
    // The current line's values from `l`.
    void setLine(const StockNoteLine& l);

private:
    const StockNoteTables& t_;
};

// The store issue record, with the names its screen uses.
class Issue : public StockNote {
public:
    Issue() : StockNote(StockNoteTables::issues()) {}
    Decimal& IssTotal = lineTotal;
    Decimal& IssQty = qty;
    Decimal& IssRate = rate;
    QString& IssName = name;
    qint32& IssItCd = itCd;
    qint32& IssSlNo = slNo;
    qint32& IssItmIssId = itmIssId;
    QString& IstFs = fs;
    Decimal& IstTotal = total;
    qint32& IstTo = to;
    qint32& IstFrom = from;
    QDate& IstDate = date;
    qint32& IstNo = no;
    qint32& IstRefno = refNo;
    bool SaveIssueTrn(bool addNew);
    void SaveIssueSub(bool addNew = true);
};

// The issue return record.
class Rec : public StockNote {
public:
    Rec() : StockNote(StockNoteTables::returns()) {}
    Decimal& ResTotal = lineTotal;
    Decimal& ResQty = qty;
    Decimal& ResRate = rate;
    QString& ResName = name;
    qint32& ResItCd = itCd;
    qint32& ResSlNo = slNo;
    qint32& ResItmIssId = itmIssId;
    QString& RetFs = fs;
    Decimal& RetTotal = total;
    qint32& RetTo = to;
    qint32& RetFrom = from;
    QDate& RetDate = date;
    qint32& RetNo = no;
    qint32& RetRefno = refNo;
    bool SaveReturnTrn(bool addNew);
    void SaveReturnSub(bool addNew = true);
};

// Where a note's number comes from: the number the screen proposed (another
// workstation may take it before the save) or one the clerk typed.
enum class NoteNumber { Proposed, Typed };
// A note number another note of the same kind holds.
inline constexpr char NoteNumberTaken[] = "Issue Reg. No Already Exists";
// The largest note number a clerk may type: the notes' numbers are drawn
// on from the largest stored, and an INTEGER column holds the next ones
// for a long while after it.
inline constexpr qint32 NoteNumberLargest = 999999999;
inline constexpr char NoteNumberTooLarge[] = "The Issue Reg. No can be at most 999999999";

// A note handed to a save with no line: nothing to store.
inline constexpr char NoteWithoutLines[] = "A note needs at least one line with an item. Nothing was saved.";
// Why a note may not be stored as it is handed in, in words naming the line
// or figure (a note of no lines, a line without its item, rate or
// quantity, a rate past the paisa, a quantity past three decimals, a
// figure below zero or above the books' limit, a line's amount other than
// its rate times its quantity, a total other than the sum of the lines'
// amounts); none when it may be.
std::optional<QString> stockNoteRefused(const StockNote& record, const std::vector<StockNoteLine>& lines);

// A whole save in one transaction: the header (a new key drawn when
// record.refNo is 0), a modified note's old lines deleted, then `lines` in
// order (a line whose id another line has, or that has none, gets the next
// free id). A note stockNoteRefused refuses is refused in its words. Numbers are never shared: a new note's proposed number that
// another note took meanwhile gives way to the next number, drawn under the
// notes' lock and left in record.no; a typed number, or a modified note's
// number, that another note holds is refused. Returns "" or the refusal
// (NoteNumberTaken, NoteNumberTooLarge for a typed number above
// NoteNumberLargest other than the note's own, or "No Record Found" for a
// note to rewrite that is gone;
// nothing written). Throws DbError, everything rolled back.
// A modified note is written under the note's lock and refused (DbError)
// when it is no longer the `opened` one.
QString SaveStockNote(Connection& c, StockNote& record, const std::vector<StockNoteLine>& lines, NoteNumber number,
                      const OpenedDocument& opened = {});
// Deletes a note's header and lines in one transaction, refused likewise.
void DeleteStockNote(Connection& c, const StockNoteTables& t, qint32 refNo, const OpenedDocument& opened = {});
// A note (header and lines) as the screen opens it for Modify or Delete.
DocumentKind stockNoteDocument(const StockNoteTables& t);

struct LoadedStockNote {
    qint32 no = 0;
    QDate date;
    Decimal total;
    QString fs;
    std::vector<StockNoteLine> lines;  // by serial number
};
// The note under `refNo`, or nothing.
std::optional<LoadedStockNote> LoadStockNote(Connection& c, const StockNoteTables& t, qint32 refNo);

// The number a new note is offered: the largest stored number plus one (1 for none).
qint32 NextNoteNo(Connection& c, const StockNoteTables& t);
// The line id of an item picked into grid row `row`: 1 while no line has an
// id above 0, else the largest id plus the row number.
qint32 NextLineId(Connection& c, const StockNoteTables& t, int row);

// The rate cut to the two decimals and the quantity to the three a line
// keeps, their product cut to two decimals; nothing when it is larger than
// an amount can hold.
std::optional<Decimal> NoteLineAmount(Decimal rate, Decimal qty);

// The item pick list: "Item Name", "Rate", Itm_Code, "Stock" of the items
// whose name starts with `typed`, by name.
ListQuery NoteItemList(Connection& c, const QString& typed);
// The note pick list: "Issue No", "Date" (dd/MM/yyyy) and the key; by number
// (largest first) whose number starts with `typed`, or by date whose date
// text starts with it.
ListQuery NoteList(Connection& c, const StockNoteTables& t, bool byNumber, const QString& typed);

// "RawRpt.txt" in the reports folder: the notes of `day` with their total.
// Sets RptFile. Throws PrintFileError.
void WriteNoteDayList(Connection& c, const StockNoteTables& t, const QDate& day);

}  // namespace kovra
