#pragma once
// One process playing a second workstation: while an OtherWorkstation
// lives, Cn() is the connection it was given, so the program's own routines
// (a master's save, a bill's save) read and write through that session as
// they would on another workstation of the same company, with none of the
// first session's state (its carried save token, its opened records). The
// tests that store or refuse a record elsewhere while a window stays open
// on this workstation use it; the program itself never does.

namespace kovra {

class Connection;

class OtherWorkstation {
public:
    explicit OtherWorkstation(Connection& c);
    ~OtherWorkstation();  // Cn() is again what it was before
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

private:
    Connection* was_;
};

}  // namespace kovra
