#pragma once
// Typing a figure: number boxes and the number cells of the entry grids take
// only what a figure may hold, whether it is typed key by key or pasted.
// What a clerk typed is taken through ReadTypedFigure and AmountTooLarge
// (FigureCap.h, DataAccess.h), which hold the books' cap.

#include "Decimal.h"
#include "FigureFault.h"
#include "Seams.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace kovra {

// What a number cell or box keeps of typed or pasted text: digits, one
// point, digit-group commas before it and a leading minus; letters, a
// second point and every other character are dropped.
QString NumberText(QStringView text);

// What a paste into a number box puts there: the pasted text without blanks
// when, without blanks and digit-group commas, it is one number
// ("1,500.50"); nothing for "Rs. 1,500", "12abc" or "1.2.3".
std::optional<QString> PastedNumber(QStringView text);

// What a number cell or box held when the clerk began typing into it, so
// that a figure the books would refuse is refused whole: back to that
// text, never kept with the digits that fitted.
class TypingStart {
public:
    // A key of the clerk's is about to change `text`: kept when it is the
    // first key of this typing.
    void key(const QString& text)
    {
        if (!typing_)
            text_ = text;
        typing_ = true;
    }
    // The clerk moved on to another cell or box, or the figure was refused.
    void end() { typing_ = false; }
    bool typing() const { return typing_; }
    // The text before the first key; what the cell holds now when no key came.
    QString textOr(const QString& now) const { return typing_ ? text_ : now; }

private:
    QString text_;
    bool typing_ = false;
};

// A number cell of an entry grid whose keys the screen handles (no editor
// opens on it): what the current cell held when the clerk began typing into
// it, so that a figure the books would refuse goes back to it whole. The
// typing ends when another cell becomes current, the grid takes the focus
// anew (not when the focus comes back from the screen's own message) or the
// clerk clicks on a cell, the current one included.
class CellTyping : public QObject {
public:
    explicit CellTyping(QTableWidget* grid);
    // The decimals column `col` keeps of a typed figure (AmountPlaces unless
    // set: QuantityPlaces for a quantity, RatePlaces for a rate).
    void setPlaces(int col, int places) { places_.insert(col, places); }
    // A key of the clerk's is about to change the current cell. True when it
    // is the first key of a new figure there (after a move, a click on the
    // cell or a refusal), so that a screen that types over the cell's figure
    // empties the cell first.
    bool key();
    // The screen changed the cell or its row (a row deleted): the next key
    // begins a new figure.
    void end() { start_.end(); }
    // The current cell refused whole: back to what it held before the
    // clerk began typing into it, the focus on the grid, and the next key
    // begins a new figure.
    void refuse();
    // True when the current cell's figure is one the books refuse: above
    // the cap, or typed with more decimals than its column keeps.
    bool figureRefused() const;
    // When the current cell's figure is one the books refuse (figureRefused):
    // refused whole (refuse) and `say` tells the clerk; true then.
    bool refuseTooLarge(const std::function<void()>& say);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* grid_;
    TypingStart start_;
    QHash<int, int> places_;  // column -> the decimals it keeps, when not AmountPlaces
};

// A number box: a typed key keeps only NumberText, a character key held
// with Ctrl or Alt (a shortcut, KeyTypes) types nothing, a paste is taken
// only when it is one number (PastedNumber), and the box has room for the
// largest figure the books take as the screens show it; the box keeps what
// it held when the clerk began typing into it (after it last took the
// focus), for RefuseTypedFigure. With `when`, only while it holds (an
// editor that moves between columns). `typingBegins`, when given, runs at
// the clerk's first key, for a screen that copies the box into its grid as
// it is typed and must put the grid back too.
void SetNumberBox(QLineEdit* box, std::function<bool()> when = {}, std::function<void()> typingBegins = {});
// The decimals the number box `box` keeps of a typed figure (AmountPlaces
// unless set: QuantityPlaces for a quantity). A box entered by a click shows
// its figure selected, as after Enter, so the digits typed next replace it.
void SetFigurePlaces(QLineEdit* box, int places);
// The number box `box` refuses, as it is typed (a key, a paste), a figure
// its column cannot keep: a minus unless `mayBeNegative`, more decimals
// than `places`, a figure above `most` (a percent's 100). The key changes
// nothing and the clerk is told why ("Cess has more than 2 decimals."),
// `name` naming the figure as the save's refusal names it.
void SetFigureLimit(QLineEdit* box, const QString& name, int places, bool mayBeNegative,
                    std::optional<Decimal> most = std::nullopt);
// The same by the figure's limit, the one its save refuses by.
void SetFigureLimit(QLineEdit* box, const FigureLimit& limit);
// A number box for a whole number: a fraction is refused as a figure with
// too many decimals is, and so is a figure beyond `largest`, the most its
// column holds (IntegerColumnLargest for an INTEGER column,
// BigIntColumnLargest for a BIGINT one), never stored cut to it.
void SetWholeNumberBox(QLineEdit* box, qint64 largest);
// True when the number box's figure is one the books refuse: above the cap
// or what its column holds, or typed by the clerk with more decimals than
// the box keeps.
bool TypedFigureRefused(const QLineEdit* box);
// A figure typed into the number box `box` refused whole: the box goes back
// to what it held when the clerk began typing into it and keeps the focus.
// Returns that text.
QString RefuseTypedFigure(QLineEdit* box);
// When the figure in the number box `box` is one the books refuse
// (TypedFigureRefused): refused whole (RefuseTypedFigure) with the screen's
// `message`; true then.
bool RefuseTooLargeFigure(QLineEdit* box, const QString& message);
// Before a save: every number box of `screen` whose figure the books refuse
// (TypedFigureRefused) is refused whole (RefuseTypedFigure). `restored` then runs
// (a screen works its sums out again), `message` is said once and the focus
// goes to the first box the clerk had typed into, else to the first box
// above the cap (a sum). True when any was refused.
bool RefuseFiguresAboveCap(QWidget* screen, const QString& message, MsgIcon icon = MsgIcon::None,
                           const std::function<void()>& restored = {});
// True when `typed` may be added to the number cell text `text`.
bool NumberCellTakes(const QString& text, const QString& typed);
// A number cell's text after the key `keyCode`: its digit or point added
// when the cell may take it (KeyToChar without letters), else unchanged.
QString TypeNumberKey(const QString& text, int keyCode);

}  // namespace kovra
