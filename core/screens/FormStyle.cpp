#include "FormStyle.h"
#include "FigureWidths.h"
#include "ClrSetup.h"
#include "LoginState.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <cmath>
#include <optional>

namespace kovra {

namespace {

const char* const kStyledProperty = "kovraStyled";

// Screens use a serif face; "MS Serif" where it exists, the system's serif elsewhere.
const QStringList kSerif = {QStringLiteral("MS Serif"), QStringLiteral("serif")};

void setColor(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

void setBack(QWidget* w, const QColor& c)
{
    setColor(w, QPalette::Window, c);
    w->setAutoFillBackground(true);
}

void setFontSize(QWidget* w, int points, bool serif = false, std::optional<bool> bold = std::nullopt)
{
    QFont f = w->font();
    if (serif)
        f.setFamilies(kSerif);
    if (points > 0)
        f.setPointSize(points);
    if (bold)
        f.setBold(*bold);
    w->setFont(f);
}

bool layoutHolds(const QLayout* layout, const QWidget* w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (item->layout() && layoutHolds(item->layout(), w))
            return true;
    }
    return false;
}

// A control that a layout places keeps the size and place the layout gives it.
bool placedByLayout(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && layoutHolds(parent->layout(), w);
}

// The program's own controls carry an objectName; the parts Qt builds inside
// compound widgets do not (or are named "qt_...").
bool isControl(const QWidget* w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

bool isPlainFrame(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QFrame::staticMetaObject;
}

// Text boxes, masked boxes and combo boxes.
bool isEntryBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The boxes that take the focus colour: text boxes and masked boxes.
bool isTextBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

void styleHeader(QHeaderView* h, const ClrSetup& area, int base)
{
    if (!h)
        return;
    QFont f = h->font();
    f.setFamilies(kSerif);
    if (base > 0)
        f.setPointSize(base);
    f.setBold(true);
    h->setFont(f);
    h->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: %2; }")
                         .arg(winColor(area.Cm_Bcf).name(), winColor(area.Cm_Fcf).name()));
}

void styleGrid(QAbstractItemView* g, const ClrSetup& area, int base, bool pickList)
{
    if (auto* t = qobject_cast<QTableView*>(g)) {
        styleHeader(t->horizontalHeader(), area, base);
        styleHeader(t->verticalHeader(), area, base);
    } else if (auto* t = qobject_cast<QTreeView*>(g)) {
        styleHeader(t->header(), area, base);
    }
    if (pickList)
        setFontSize(g, base - 1, true, true);
    else
        setFontSize(g, base, true);
    const QColor back = winColor(area.Cm_Bc);
    setColor(g, QPalette::Base, back);
    setColor(g, QPalette::Window, back);
    setColor(g, QPalette::Text, winColor(area.Cm_Fc));
}

void styleControl(QWidget* form, QWidget* w, int base)
{
    const QString name = w->objectName();
    if (isEntryBox(w)) {
        setColor(w, QPalette::Base, winColor(ClrUser.Cm_Bc));
        setFontSize(w, base, true);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setFrame(false);
            // A date or a time shows whole in the box's font, however little
            // room its window has.
            fitMaskedBox(e);
        } else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setFrame(false);
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            s->setFrame(false);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->setFrameShape(QFrame::NoFrame);
        // Narration boxes and multi-line boxes keep their own height.
        if (!name.contains(QLatin1String("nar1"), Qt::CaseInsensitive) && !qobject_cast<QPlainTextEdit*>(w))
            w->setFixedHeight(twipsToPixels(400));
        return;
    }
    if (isPlainFrame(w)) {
        if (name == u"FraList") {
            setBack(w, winColor(ClrBackGround.Cm_Bc));
            return;
        }
        setColor(w, QPalette::WindowText, winColor(ClrBackGround.Cm_Fc));
        setBack(w, winColor(ClrBackGround.Cm_Bc));
        if (name == u"FraMain" && !placedByLayout(w))
            w->setGeometry(twipsToPixels(5), twipsToPixels(5), form->width() - twipsToPixels(100), w->height());
        return;
    }
    if (qobject_cast<QLabel*>(w) || qobject_cast<QRadioButton*>(w)) {
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setFrameShape(QFrame::NoFrame);
        w->setFixedHeight(twipsToPixels(300));
        setFontSize(w, base - 1);
        setColor(w, QPalette::WindowText, winColor(ClrBackGround.Cm_Fc));
        setBack(w, winColor(ClrBackGround.Cm_Bc));
        if (name == u"LblHead") {
            setColor(w, QPalette::WindowText, winColor(ClrBackGround.Cm_Fcf));
            QFont f = w->font();
            f.setPointSize(12);
            f.setUnderline(true);
            w->setFont(f);
        }
        return;
    }
    if (auto* g = qobject_cast<QAbstractItemView*>(w); g && (qobject_cast<QTableView*>(w) || qobject_cast<QTreeView*>(w))) {
        if (name == u"MsfList")
            styleGrid(g, ClrHelp, base, true);
        else
            styleGrid(g, ClrUser, base, false);
        return;
    }
    if (qobject_cast<QPushButton*>(w)) {
        setColor(w, QPalette::Button, winColor(ClrBackGround.Cm_SaveClr));
        return;
    }
    if (qobject_cast<QTextEdit*>(w)) {
        setColor(w, QPalette::Base, winColor(ClrBackGround.Cm_RptClr));
        return;
    }
}

QPointer<QWidget>& rememberedField()
{
    static QPointer<QWidget> w;
    return w;
}

// The entry field that stands for a focus widget (an editable combo box's
// own line edit stands for the combo box).
QWidget* entryFieldOf(QWidget* w)
{
    if (!w)
        return nullptr;
    if (qobject_cast<QLineEdit*>(w) && !isControl(w) && w->parentWidget()
        && (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
        w = w->parentWidget();
    return (isEntryBox(w) || qobject_cast<QTextEdit*>(w)) ? w : nullptr;
}

void installFocusHook()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
        // A box left for something that takes no focus colour (a grid, a
        // button, another window) gets its entry colour back at once: only
        // the box being typed into shows the focus colour.
        QPointer<QWidget>& remembered = rememberedField();
        if (remembered && remembered == entryFieldOf(old) && remembered != entryFieldOf(now))
            SetFocusColor(nullptr);
        // A button a screen adds after it was styled (a report's output
        // buttons) presses on Enter like the rest.
        if (auto* b = qobject_cast<QPushButton*>(now); b && !b->autoDefault())
            for (QWidget* up = b->parentWidget(); up; up = up->parentWidget())
                if (up->property(kStyledProperty).toBool()) {
                    b->setAutoDefault(true);
                    break;
                }
        QWidget* field = entryFieldOf(now);
        if (field && field->window()->property(kStyledProperty).toBool())
            SetFocusColor(field);
    });
}

}  // namespace

int twipsToPixels(int twips)
{
    return int(std::lround(twips / 15.0));
}

int baseFontSize()
{
    if (FontSizeClass == u"L")
        return 14;
    if (FontSizeClass == u"M")
        return 12;
    if (FontSizeClass == u"S")
        return 10;
    return 0;
}

void ApplyFormStyle(QWidget* form, const QString&)
{
    if (!form)
        return;
    const int base = baseFontSize();
    ScaleForm(form, FormWidthPct, FormHeightPct);

    auto* head = form->findChild<QLabel*>(QStringLiteral("LblHead"));
    if (head)
        form->setWindowTitle(head->text());
    auto* main = form->findChild<QWidget*>(QStringLiteral("FraMain"));
    if (head && main && !placedByLayout(head))
        head->setGeometry(main->x(), head->y(), main->width(), head->height());

    setBack(form, winColor(ClrBackGround.Cm_Bc));

    const QList<QWidget*> controls = form->findChildren<QWidget*>();
    for (QWidget* w : controls)
        if (isControl(w))
            styleControl(form, w, base);

    // The grids' columns as wide as their headings and figures in the fonts just set.
    for (QTableView* t : form->findChildren<QTableView*>())
        fitColumnsToFloor(t);

    // Enter on a focused button presses it: Enter moves along the boxes and
    // ends on Save, where the next Enter saves.
    for (QPushButton* b : form->findChildren<QPushButton*>())
        b->setAutoDefault(true);

    form->setProperty(kStyledProperty, true);
    installFocusHook();
}

void ScaleForm(QWidget* form, qint64& widthPct, qint64& heightPct)
{
    if (!form || (widthPct == 0 && heightPct == 0))
        return;
    const double w = double(widthPct) / 100.0;
    const double h = double(heightPct) / 100.0;
    auto shrink = [](int v, double by) { return int(std::lround(v - v * by)); };
    form->resize(shrink(form->width(), w), shrink(form->height(), h));
    const QList<QWidget*> controls = form->findChildren<QWidget*>();
    for (QWidget* c : controls) {
        if (!isControl(c))
            continue;
        // Text follows the height: a screen shrunk by a tenth gets fonts a tenth smaller.
        QFont f = c->font();
        if (f.pointSizeF() > 0) {
            const double size = f.pointSizeF() - f.pointSizeF() * h;
            if (size >= 1.0) {
                f.setPointSizeF(size);
                c->setFont(f);
            }
        }
        if (placedByLayout(c))
            continue;
        const QRect g = c->geometry();
        c->setGeometry(g.x() > 0 ? shrink(g.x(), w) : g.x(), g.y() > 0 ? shrink(g.y(), h) : g.y(), shrink(g.width(), w),
                       shrink(g.height(), h));
    }
}

void SetFocusColor(QWidget* control, QWidget*, bool forget)
{
    QPointer<QWidget>& remembered = rememberedField();
    if (forget) {
        remembered.clear();
        return;
    }
    if (remembered)
        setColor(remembered, QPalette::Base, winColor(ClrUser.Cm_Bc));
    if (control && isTextBox(control)) {
        setColor(control, QPalette::Base, winColor(ClrBackGround.Cm_Bcf));
        remembered = control;
    }
}

}  // namespace kovra
