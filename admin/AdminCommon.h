#pragma once
// What the administration routines share: where the databases are. A
// refusal or failure reaches the user through report (DbAdmin.h).

#include "Database.h"

namespace kovra::admin {

// The open company's connection settings, or the saved ones before any login.
inline ConnectionSettings settings()
{
    return Cn().isOpen() ? Cn().settings() : ConnectionSettings::load();
}

}  // namespace kovra::admin
