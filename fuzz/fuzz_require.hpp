// The properties a fuzz target checks on every input.
#pragma once

#include <cstdio>

namespace fuzzing {

// Ends the run with a crash the fuzzer records: a property of the readers
// that must hold for every input does not. The property is named first, so
// that the report says which one.
[[noreturn]] inline void broken(const char* property, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
  __builtin_trap();
}

}  // namespace fuzzing

#define FUZZ_REQUIRE(condition) \
  ((condition) ? static_cast<void>(0) : ::fuzzing::broken(#condition, __FILE__, __LINE__))
