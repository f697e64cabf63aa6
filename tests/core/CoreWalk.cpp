// The shell's own windows as the clerk's walk knows them (tests/support/ClerkWalk.h).

#include "WalkDescription.h"

namespace kovra::test {
namespace {

const bool registered = registerWalks(QStringLiteral("core"), {
    showsOnly("FrmAbt", "about the program"),
    showsOnly("FrmGraph", "a ledger's graph"),
    showsOnly("FrmViewGraph", "the graph viewer"),
});

}  // namespace
}  // namespace kovra::test
