#pragma once
// Every company a test leaves on its server (test::BackendTest and every
// fixture built on it: the company it was given, and those it made, copied
// or upgraded) is audited when it ends (admin/CompanyAudit.h): a stored
// figure that does not follow from what it is made of fails the test, with
// every breach listed. A test that leaves its company broken on purpose
// (tampering, rows written alone as the input under test, a refused save
// looked at half way) says so here, with the reason; nothing else turns the
// audit off.

namespace kovra::test {

void companyLeftBroken(const char* why);

}  // namespace kovra::test
