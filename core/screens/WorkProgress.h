#pragma once
// Long work that the person waits for, such as the first opening's upgrade
// of a company: run off the window thread, on a connection of its own,
// under a dialog that names each step and shows a bar. The windows keep
// being drawn and the dialog cannot be closed until the work has ended.

#include "Schema.h"

#include <QString>
#include <functional>

class QWidget;

namespace kovra {

struct ConnectionSettings;

// Runs `work` on a thread of its own while a dialog titled `title` shows the
// steps it reports, a bar and a busy cursor. What `work` throws is thrown
// here, once the dialog is gone. `work` may not touch a window or a
// connection of the window thread.
void runWithProgress(QWidget* parent, const QString& title,
                     const std::function<void(const schema::StepProgress&)>& work);

// Brings the company's database `database` up to this release, on a
// connection of its own, showing the steps; nothing when it is up to date
// (`current`, an open connection to it, tells). Throws DbError.
void upgradeCompanyWithProgress(QWidget* parent, Connection& current, const ConnectionSettings& s,
                                const QString& database);

}  // namespace kovra
