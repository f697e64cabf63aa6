#pragma once
// A bill screen shown as a clerk sees it, over the company of `Base`: the
// window, its driver, and its line grid typed into key by key. Rows are
// counted as the screens count them (row 1 is the first line).

#include "DataAccess.h"
#include "ScreenDriver.h"

#include <QApplication>
#include <QTableWidget>
#include <memory>

namespace kovra::test {

template <class Base, class Form>
class BillScreenFixture : public Base {
protected:
    explicit BillScreenFixture(const char* gridName) : gridName_(QString::fromLatin1(gridName)) {}
    void TearDown() override
    {
        screen.reset();
        form.reset();
        Base::TearDown();
    }
    void open()
    {
        screen.reset();
        form = std::make_unique<Form>();
        form->show();
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<ScreenDriver>(form.get());
    }
    QTableWidget* grid() const { return form->template findChild<QTableWidget*>(gridName_); }
    QString cell(int row, int col) const
    {
        const QTableWidgetItem* item = grid()->item(row - 1, col);
        return item ? item->text() : QString();
    }
    void moveTo(int row, int col) { grid()->setCurrentCell(row - 1, col); }
    void keys(const QString& text) { QTest::keyClicks(grid(), text); }
    void key(Qt::Key k) { QTest::keyClick(grid(), k); }
    ScriptedPrompt& prompt() { return this->home->prompt(); }
    // At a line's quantity cell: 1 typed, then emptied and Entered. The
    // quantity left empty is 1, and the line's gross and the bill's show
    // at once what they showed for the 1 typed, as Save stores them.
    void expectAnEmptiedQuantityIsOne(int qtyCol, int grossCol)
    {
        const int row = grid()->currentRow() + 1;
        keys(QStringLiteral("1"));
        const QString gross = cell(row, grossCol), sum = screen->box("TxtGross")->text();
        ASSERT_FALSE(ValD(gross).isZero());
        key(Qt::Key_Delete);
        ASSERT_TRUE(ValD(cell(row, grossCol)).isZero());
        key(Qt::Key_Return);
        EXPECT_EQ(cell(row, qtyCol), u"1");
        EXPECT_EQ(cell(row, grossCol), gross);
        EXPECT_EQ(screen->box("TxtGross")->text(), sum);
    }
    // An item picked onto the empty line `row`: no quantity yet, so the line
    // shows a gross of nothing and the bill's sums stay, as Save would
    // store them (not the item's rate in the gross cell).
    void expectAnItemWithoutQuantityAddsNothing(int row, int itemCol, int grossCol, const QString& item)
    {
        const QString sum = screen->box("TxtGross")->text();
        grid()->setFocus();
        moveTo(row, itemCol);
        key(Qt::Key_F1);
        screen->pick(item);
        EXPECT_TRUE(ValD(cell(row, grossCol)).isZero()) << cell(row, grossCol).toStdString();
        EXPECT_EQ(screen->box("TxtGross")->text(), sum);
    }
    // On line `row`, which has a quantity, a discount percent typed and
    // Entered: the line's gross and the bill's show the discount at once,
    // as the quantity typed again (and Save) work them out.
    void expectADiscountPercentIsWorkedOut(int row, int disPerCol, int qtyCol, int grossCol)
    {
        expectWorkedOutAtOnce(row, qtyCol, grossCol, [&] {
            moveTo(row, disPerCol);
            keys(QStringLiteral("10"));
            key(Qt::Key_Return);
        });
    }
    // On line `row`, which has a quantity, another item picked from the
    // list (F1 in `itemCol`): the line's gross and the bill's show at once
    // what the new item's rate and tax give, as the quantity typed again
    // (and Save) work them out.
    void expectAnItemPickedOverIsWorkedOut(int row, int itemCol, int qtyCol, int grossCol, const QString& other)
    {
        expectWorkedOutAtOnce(row, qtyCol, grossCol, [&] {
            moveTo(row, itemCol);
            key(Qt::Key_F1);
            screen->pick(other);
        });
    }
    // `change` on line `row`, which has a quantity, moves the line's gross
    // at once, to what typing the quantity again then shows too.
    template <typename Change>
    void expectWorkedOutAtOnce(int row, int qtyCol, int grossCol, Change change)
    {
        const QString before = cell(row, grossCol), qty = cell(row, qtyCol);
        ASSERT_FALSE(ValD(qty).isZero());
        grid()->setFocus();
        change();
        const QString gross = cell(row, grossCol), sum = screen->box("TxtGross")->text();
        EXPECT_NE(gross, before);
        moveTo(row, qtyCol);
        keys(qty);
        EXPECT_EQ(cell(row, grossCol), gross);
        EXPECT_EQ(screen->box("TxtGross")->text(), sum);
    }

    std::unique_ptr<Form> form;
    std::unique_ptr<ScreenDriver> screen;

private:
    QString gridName_;
};

}  // namespace kovra::test
