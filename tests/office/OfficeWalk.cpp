// The office windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "WalkDescription.h"

namespace kovra::test {
namespace {

const bool registered = registerWalks(QStringLiteral("office"), {
    writes("FrmContacts", {"Contacts"}),
    writes("FrmMessage", {"Message_Mst"}),
    writes("FrmEMail", {}),
    writes("FrmSchedule", {"Schedule"}),
    writes("FrmCall", {"ServiceCall"}),
    showsOnly("frmservicerRep", "the service calls"),
});

}  // namespace
}  // namespace kovra::test
