#pragma once
// How long a test waits for something it started (a helper program, a file,
// a window's message, a line going silent) before it takes it as hung. A
// bound, never a claim about speed: at a load of 30 and more a helper that
// takes a fraction of a second alone can take many seconds, and a test must
// not fail for it.

namespace kovra::test {

constexpr int kHangMs = 300000;

}  // namespace kovra::test
