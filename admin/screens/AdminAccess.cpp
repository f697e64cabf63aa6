/*
 * Refuses administrator screens to lower levels, and closes a screen together with the child
 * window that holds it.
 */
#include "AdminAccess.h"
#include "FirstRun.h"
#include "LoginState.h"
#include "ScreenDispatch.h"
#include "Seams.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kovra {

bool refuseBelowAdministrator(QWidget* screen)
{
    if (CurUserLevel >= FirstRun::AdminLevel)
        return false;
    seams::prompt().message(ScreenDispatch::refusedText(), {}, MsgIcon::Information);
    screen->setEnabled(false);
    // Closed once shown: the child window it sits in goes with it.
    QPointer<QWidget> w(screen);
    // The zero-delay timer closes the screen only after the caller returns. The QPointer skips the
    // close if the screen is already destroyed by then.
    QTimer::singleShot(0, screen, [w] {
        if (w)
            closeScreen(w);
    });
    return true;
}

void closeScreen(QWidget* screen)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

}  // namespace kovra
