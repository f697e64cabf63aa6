#pragma once
// Driving a screen as a clerk does: boxes and buttons found by name, text
// typed key by key, rows of the pick list chosen with the arrows and Enter;
// and a prompt that looks at the database each time the screen speaks.

#include "Database.h"
#include "FrmViewReport.h"
#include "Seams.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace kovra::test {

// Replaces a box's text by typing.
inline void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// The largest figure a clerk might type at once: sixteen nines, more than
// the books take (eleven whole digits). A paste of them is no number a box
// takes (it keeps what it held); fourteen nines are, and are above the cap.
inline const QString kSixteenNines = QStringLiteral("9999999999999999");
inline const QString kFourteenNines = QStringLiteral("99999999999999");

// Types `text` key by key, then Enter, into whatever has the focus, as a
// clerk at speed does: once the screen shows a message, the keys still to
// come and the Enter go to that message box (Enter closes it), not to the
// screen, and the focus comes back from it as from another window. True
// when a message came while typing.
inline bool typeAsAClerk(const ScriptedPrompt& prompt, const QString& text)
{
    const size_t shown = prompt.messages.size();
    for (const QChar c : text) {
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused) << "no window of the program has the keyboard";
        if (!focused)
            return false;
        QTest::keyClicks(focused, QString(c));
        if (prompt.messages.size() > shown) {
            if (QWidget* back = QApplication::focusWidget()) {
                QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                QCoreApplication::sendEvent(back, &out);
                QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
                QCoreApplication::sendEvent(back, &in);
            }
            return true;
        }
    }
    if (QWidget* focused = QApplication::focusWidget())
        QTest::keyClick(focused, Qt::Key_Return);
    return prompt.messages.size() > shown;
}

// Pastes `text` (Ctrl+V) into the box, over what it holds.
inline void pasteInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// A figure above the cap put into `box` as a clerk would, then Enter:
// sixteen nines typed at speed, or fourteen nines pasted. Returns what the
// box held before.
inline QString figureAboveCapInto(const ScriptedPrompt& prompt, QLineEdit* box, bool paste)
{
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    const QString before = box->text();
    if (paste) {
        pasteInto(box, kFourteenNines);
        EXPECT_EQ(box->text(), kFourteenNines);
        QTest::keyClick(box, Qt::Key_Return);
    } else {
        typeAsAClerk(prompt, kSixteenNines);
    }
    return before;
}

// After a Save that refused a figure whole: the screen said `message` and
// nothing else, and the box holds `before` again and has the focus.
inline void expectRefusedWhole(const ScriptedPrompt& prompt, const QString& message, QLineEdit* box,
                               const QString& before)
{
    EXPECT_EQ(prompt.texts(), QStringList{message});
    EXPECT_EQ(box->text(), before) << "back to what it held before the typing";
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// Keys that type nothing into a cell: a modifier alone (Alt on its way to
// Alt+S), a function key, Tab, Esc, Home, and a letter or digit held with
// Ctrl or Alt.
// A grid's "first key replaces the figure" rule must leave the figure shown
// for each.
inline constexpr std::pair<Qt::Key, Qt::KeyboardModifiers> kKeysThatTypeNothing[] = {
    {Qt::Key_Alt, Qt::NoModifier},  {Qt::Key_Shift, Qt::NoModifier},  {Qt::Key_Control, Qt::NoModifier},
    {Qt::Key_F2, Qt::NoModifier},   {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Escape, Qt::NoModifier},
    {Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Q, Qt::ControlModifier}, {Qt::Key_Q, Qt::AltModifier},
    {Qt::Key_5, Qt::ControlModifier}, {Qt::Key_5, Qt::AltModifier}, {Qt::Key_Period, Qt::ControlModifier},
    {Qt::Key_Period, Qt::AltModifier}};

class ScreenDriver {
public:
    explicit ScreenDriver(QWidget* screen) : screen_(screen) {}

    template <class T = QLineEdit> T* get(const char* name) const
    {
        T* w = screen_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QLineEdit* box(const char* name) const { return get<QLineEdit>(name); }
    QTableWidget* list() const { return get<QTableWidget>("MsfList"); }
    QWidget* focus() const { return screen_->focusWidget(); }

    // Empties the box and types `text` into it.
    void type(const char* name, const QString& text) const { typeInto(box(name), text); }
    void key(const char* name, Qt::Key k) const { QTest::keyClick(get<QWidget>(name), k); }
    void enter(const char* name) const { key(name, Qt::Key_Return); }
    void click(const char* name) const { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }

    // The texts of column `column` of the listed rows.
    QStringList listed(int column = 0) const
    {
        QStringList out;
        QTableWidget* l = list();
        for (int r = 0; r < l->rowCount(); ++r)
            if (l->item(r, column))
                out << l->item(r, column)->text().trimmed();
        return out;
    }
    // Moves to the listed row whose column 0 reads `text` and presses Enter;
    // false when no list is open or the text is not listed.
    bool tryPick(const QString& text) const
    {
        QTableWidget* l = list();
        if (!l || !l->isVisible())
            return false;
        for (int row = 0; row < l->rowCount(); ++row) {
            if (l->item(row, 0) && l->item(row, 0)->text().trimmed() == text) {
                l->setCurrentCell(row, 0);
                QTest::keyClick(l, Qt::Key_Return);
                return true;
            }
        }
        return false;
    }
    // The same, failing the test when there is nothing to pick.
    void pick(const QString& text) const
    {
        ASSERT_TRUE(list()->isVisible()) << "no list open to pick " << text.toStdString();
        ASSERT_TRUE(tryPick(text)) << "not listed: " << text.toStdString();
    }

private:
    QWidget* screen_;
};

// Answers as the inner prompt does, and runs `onMessage` whenever a message
// is shown (`onQuestion` whenever a question is asked, before the answer), so
// a test can look at what is committed at that moment or act in it.
class WatchingPrompt final : public Prompt {
public:
    WatchingPrompt(Prompt& inner, std::function<void(const QString&)> onMessage,
                   std::function<void(const QString&)> onQuestion = {})
        : inner_(inner), onMessage_(std::move(onMessage)), onQuestion_(std::move(onQuestion)) {}
    void message(const QString& text, const QString& title, MsgIcon icon) override
    {
        onMessage_(text);
        inner_.message(text, title, icon);
    }
    bool askYesNo(const QString& text, const QString& title, bool defaultYes) override
    {
        if (onQuestion_)
            onQuestion_(text);
        return inner_.askYesNo(text, title, defaultYes);
    }
    std::optional<QString> input(const QString& p, const QString& t, const QString& d, bool s) override
    {
        return inner_.input(p, t, d, s);
    }
    QString openFileName(const QString& c, const QString& d, const QString& f) override { return inner_.openFileName(c, d, f); }
    QString saveFileName(const QString& c, const QString& d, const QString& f) override { return inner_.saveFileName(c, d, f); }
    std::optional<QColor> chooseColor(const QColor& initial) override { return inner_.chooseColor(initial); }

private:
    Prompt& inner_;
    std::function<void(const QString&)> onMessage_, onQuestion_;
};

// Installs a WatchingPrompt for its lifetime, then gives the scripted one back.
class WatchMessages {
public:
    WatchMessages(ScriptedPrompt& inner, std::function<void(const QString&)> onMessage) : inner_(inner)
    {
        seams::setPrompt(std::make_shared<WatchingPrompt>(inner, std::move(onMessage)));
    }
    ~WatchMessages() { seams::setPrompt(std::shared_ptr<Prompt>(&inner_, [](Prompt*) {})); }

private:
    ScriptedPrompt& inner_;
};

// A company database and one screen of it open at a time, driven by name; the
// report viewer a screen opened is closed with it.
class CompanyScreenTest : public CompanyDbTest {
protected:
    void TearDown() override
    {
        screen.reset();
        form.reset();
        if (FrmViewReport* viewer = FrmViewReport::current())
            delete viewer;
        CompanyDbTest::TearDown();
    }
    template <class F> ScreenDriver& open()
    {
        form = std::make_unique<F>();
        form->show();
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<ScreenDriver>(form.get());
        return *screen;
    }
    ScriptedPrompt& prompt() { return home->prompt(); }

    std::unique_ptr<QWidget> form;
    std::unique_ptr<ScreenDriver> screen;
};

}  // namespace kovra::test
