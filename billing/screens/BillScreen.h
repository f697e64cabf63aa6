#pragma once
// What the bill screens (sales, purchase, damage) share around their entry
// grid: the mode letter with its buttons CmdAdd, CmdModify, CmdDelete,
// CmdSave, CmdView and CmdClose, painted by mode (the button of the mode in
// use 2652087, the others and Save the scheme's Cm_SaveClr, Save 4236784
// while a save runs); the busy flag that keeps a second Save out; the one
// pick list FraList/MsfList whose rows come from the screen's GetQuery; and
// the client's balance label LblCrDr.

#include "Decimal.h"
#include "PickList.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QHBoxLayout;

namespace kovra {

class BillScreen : public QWidget, public PickListHost {
    Q_OBJECT
public:
    QString EntryMode = QStringLiteral("A");
    bool SaveBusy = false;
    int ListKind = 0;

protected:
    BillScreen(const QString& name, const QString& caption, QWidget* parent);

    // ---- what each screen implements ----
    virtual void add() = 0;
    virtual void modify() = 0;
    virtual void remove() = 0;
    virtual void save() = 0;
    virtual void view() {}
    // Enter or a double click on a listed row.
    virtual void listPicked(int row) = 0;

    // ---- helpers ----
    // The buttons in their row, for the screen's layout.
    QHBoxLayout* buttonRow() const { return buttons_; }
    // The mode button `active` painted active, the other mode buttons and Save plain.
    void paintModes(QPushButton* active);
    // Save painted busy and the busy flag set; false when a save already runs.
    bool beginSave();
    // The busy flag cleared and Save painted plain.
    void endSave();
    // Opens the pick list at (left, top) twips with the given frame width and
    // column widths (twips, 0 hides). keepSearch lists the last search again.
    void openList(int kind, int leftTw, int topTw, int widthTw, std::initializer_list<int> widths,
                  bool keepSearch = false);
    // The client's balance on `on` into LblCrDr.
    void showBalance(const QString& acCode, const QDate& on);
    // A box named and placed by the screen.
    QLineEdit* newBox(const char* name, QWidget* parent = nullptr);
    static void paint(QPushButton* button, const QColor& color);

    // The screen's boxes by name: the box, its trimmed text, its value (read
    // at its full value, digit-group commas skipped, empty or unreadable 0).
    QLineEdit* box(const char* name) const;
    QString boxText(const char* name) const;
    Decimal value(const char* name) const;
    void setBox(const char* name, const QString& text);
    static void go(QWidget* w);
    // A key pressed in a box goes to boxKey (true: the key is taken); a
    // database error on the way is shown and the key taken.
    bool boxKeyPress(QLineEdit* box, QEvent* event);
    virtual bool boxKey(QLineEdit*, int /*keyCode*/, QKeyEvent*) { return false; }

    QPushButton *CmdAdd, *CmdModify, *CmdDelete, *CmdSave, *CmdView, *CmdClose;
    PickList* FraList;
    QLabel* LblCrDr;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QHBoxLayout* buttons_;
};

}  // namespace kovra
