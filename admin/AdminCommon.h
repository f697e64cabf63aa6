#pragma once
// What the administration routines share: where the databases are, and how
// a refusal or failure reaches the user.

#include "CompanyHold.h"
#include "Database.h"
#include "Seams.h"

namespace kovra::admin {

// The open company's connection settings, or the saved ones before any login.
inline ConnectionSettings settings()
{
    return Cn().isOpen() ? Cn().settings() : ConnectionSettings::load();
}

// A refusal or failure ends the tool that met it: a company tool's holds
// are given back before the clerk reads why.
inline void report(const QString& text)
{
    CompanyHold::giveBackEvery();
    seams::prompt().message(text, {}, MsgIcon::Critical);
}

}  // namespace kovra::admin
