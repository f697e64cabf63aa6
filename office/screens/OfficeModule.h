#pragma once

namespace kovra::office {

// Makes the office tools' screens known by name (TOOLS > Contacts, MESSAGE)
// and their report layouts known to the report layer.
void registerScreens();

}  // namespace kovra::office
