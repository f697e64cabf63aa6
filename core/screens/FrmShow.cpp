#include "FrmShow.h"
#include "LoginState.h"
#include "ScreenDispatch.h"
#include "Startup.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kovra {

namespace {

constexpr int kTwipsPerPixel = 15;

// The panel's caption, painted as the child windows' title bars are: its
// window title on the highlight colour. Painted rather than a label, which the
// form styling would colour as every other label.
class CaptionBar : public QWidget {
public:
    using QWidget::QWidget;
    QSize minimumSizeHint() const override
    {
        const QSize room = QWidget::minimumSizeHint();
        return {room.width() + titleFont().horizontalAdvance(parentWidget()->windowTitle()) + 8,
                std::max(room.height(), titleFont().height() + 4)};
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Highlight));
        p.setPen(palette().color(QPalette::HighlightedText));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, parentWidget()->windowTitle());
    }

private:
    QFontMetrics titleFont() const
    {
        QFont f = font();
        f.setBold(true);
        return QFontMetrics(f);
    }
};

// The button's glyph, white on the caption as on the child windows' title
// bars: a bar to minimise, a window to restore.
QIcon captionGlyph(bool restore)
{
    QPixmap pix(12, 12);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QPen(Qt::white, 2));
    if (restore)
        p.drawRect(2, 2, 8, 8);
    else
        p.drawLine(2, 10, 10, 10);
    return QIcon(pix);
}

}  // namespace

const std::vector<FrmShow::Entry>& FrmShow::entries()
{
    static const std::vector<Entry> e{
        {"LblTran", "Transactions", {}, {}, {}},
        {"Label3", "Legder Head ctrl+L", "FrmAccHead", "MnuMstAcCLedger", "Open New Acc head"},
        {"Label2", "Cash Entry ctrl+C", "FrmRecAndPmt", "MnuTrnAccReceiptsAndPayments", {}},
        {"Label8", "Bank Entry ctrl+B", "FrmBankRecAndPmt", "MnuTrnAccContra", {}},
        {"Label4", "Journal Entry ctrl+J", "FrmJournalNew", "MnuTrnJournalEntr", {}},
        {"LblRep", "Reports", {}, {}, {}},
        {"Label22", "Cash Book ctrl+S", "FrmRepCashBook", "MnuRptAccCashBook", {}, menu::cashBookPlain()},
        {"Label19", "Daily Cash Balance", "FrmRepCashBook", "MnuRptAcCash", {}, menu::cashBookNegativeDays()},
        {"Label16", "Day Book ctrl+Y", "FrmRepDayhBook", "MnuRptAccDayBook", {}},
        {"Label1", " Search By Narration", "FrmRepDayhBook", "MnuRptAccNarration", {}, menu::dayBookNarrationSearch()},
        {"Label10", "Ledger ctrl+D", "FrmRepLedger", "MnuRptAccLedger", {}},
        {"Label6", "Trial Balance ctrl+T", "FrmRepTrialNew", "MnuRptAccTrialBalance", {}},
        {"Label5", "Rec&Payments ctrl+R", "FrmRepTrial", "MnuRptAccReceiptsAndPayments", {}},
        {"LblTools", "Audit Tools", {}, {}, {}},
        // Creating company databases sits with splitting them under the same level.
        {"Label17", "Company Creation", "FrmNewCompany", "MnuTrnAccCmpSplitting", {}},
        {"Lblcmp", {}, "FrmMbr", "MnuMember", {}},
        {"LblFromDate", {}, {}, {}, {}},
        {"Label21", {}, {}, {}, {}},
        {"Label7", {}, {}, {}, {}},
    };
    return e;
}

FrmShow::FrmShow(ScreenDispatch* dispatch, QWidget* parent) : QFrame(parent), dispatch_(dispatch)
{
    setObjectName(QStringLiteral("FrmShow"));
    setWindowTitle(QStringLiteral("Form1"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);

    // The caption, drawn as a title bar, with the minimise button.
    caption_ = new CaptionBar(this);
    caption_->setObjectName(QStringLiteral("CaptionBar"));
    auto* bar = new QHBoxLayout(caption_);
    bar->setContentsMargins(4, 1, 1, 1);
    bar->addStretch(1);
    minimise_ = new QToolButton(caption_);
    minimise_->setObjectName(QStringLiteral("CmdMinimise"));
    minimise_->setFocusPolicy(Qt::NoFocus);  // the clerk's box keeps the focus
    minimise_->setAutoRaise(true);
    bar->addWidget(minimise_);
    outer->addWidget(caption_);
    caption_->installEventFilter(this);
    connect(minimise_, &QToolButton::clicked, this, [this] { setMinimised(!minimised_); });
    // F12 anywhere in the main window minimises or brings back the panel.
    auto* toggle = new QAction(this);
    toggle->setObjectName(QStringLiteral("ActMinimise"));
    toggle->setShortcut(QKeySequence(Qt::Key_F12));
    toggle->setShortcutContext(Qt::WindowShortcut);
    connect(toggle, &QAction::triggered, this, [this] { setMinimised(!minimised_); });
    addAction(toggle);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("PanelBody"));
    auto* content = new QVBoxLayout(body_);
    auto* frame = new QFrame(body_);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    content->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    for (const Entry& e : entries()) {
        auto* l = new QLabel(e.caption, frame);
        l->setObjectName(QString::fromLatin1(e.label));
        if (e.screen.isEmpty() && !e.caption.isEmpty()) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        if (!e.screen.isEmpty()) {
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
        inner->addWidget(l);
    }
    // No wider than the panel's items, so the child windows keep the most room.
    auto* contact = new QLabel(QStringLiteral("Kovra Labs  0484 2360 100"), body_);
    contact->setObjectName(QStringLiteral("Label18"));
    content->addWidget(contact);
    outer->addWidget(body_);
    setMinimised(false);
}

void FrmShow::setMinimised(bool minimised)
{
    minimised_ = minimised;
    minimise_->setIcon(captionGlyph(minimised));
    minimise_->setToolTip(minimised ? QStringLiteral("Restore (F12)") : QStringLiteral("Minimise (F12)"));
    caption_->setCursor(minimised ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The bar keeps the panel's width, so it reads as the panel's own caption.
    const int w = width();
    body_->setVisible(!minimised);
    layout()->activate();
    if (minimised)
        resize(std::max(w, minimumSizeHint().width()), minimumSizeHint().height());
    else
        adjustSize();
}

void FrmShow::load(const QWidget* mainWindow)
{
    findChild<QLabel*>(QStringLiteral("Lblcmp"))->setText(CmpName);
    findChild<QLabel*>(QStringLiteral("LblFromDate"))
        ->setText(QStringLiteral("F Y :  ") + FinYearFrom.toString(ShortDateFormat) + QStringLiteral(" - ") +
                  FinYearTo.toString(ShortDateFormat));
    if (!minimised_)
        adjustSize();
    if (mainWindow && !parentWidget()) {
        const QRect m = mainWindow->frameGeometry();
        move(m.x() + m.width() - frameGeometry().width() - 500 / kTwipsPerPixel, m.y() + 200 / kTwipsPerPixel);
    }
}

void FrmShow::placeIn(const QRect& room)
{
    const int x = room.x() + room.width() - width() - 500 / kTwipsPerPixel;
    move(x, minimised_ ? room.y() + room.height() - height() : room.y() + 200 / kTwipsPerPixel);
}

void FrmShow::clickLabel(const QString& name)
{
    for (const Entry& e : entries())
        if (name == QLatin1String(e.label) && !e.screen.isEmpty() && dispatch_) {
            dispatch_->open({e.screen, e.guard, e.activity, e.presets, false});
            return;
        }
}

void FrmShow::closeEvent(QCloseEvent* event)
{
    // Beside a main window the panel is only hidden, so the exit's No can show it again.
    if (parentWidget()) {
        event->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(event);
}

bool FrmShow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A click anywhere on the minimised bar brings the panel back.
        if (watched == caption_) {
            if (minimised_)
                setMinimised(false);
            return true;
        }
        clickLabel(watched->objectName());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kovra
