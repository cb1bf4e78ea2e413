#pragma once

// A benchmark's measured work lives in a function of its own, named Measured<Case>, kept out of
// line: tools/callgrind/instructions.py collects exactly the calls of that function, so the
// instruction counts and the benchmark times cover the same code.
#define SN_MEASURED __attribute__((noinline))
