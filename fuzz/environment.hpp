// The process environment that the fuzz targets run the derives in.
#pragma once

namespace zarvo::fuzz {

// Points the crate search at a fixture manifest that depends on the runtime
// (so that code generation is reached) and clears every other variable the
// core reads, so that runs do not depend on the shell they start from.
void use_hermetic_environment();

// The enum derive prints warnings to standard error, which would flood the
// fuzzer's log and slow it down. Unless the command line says otherwise,
// asks libFuzzer to close standard error for the target; libFuzzer keeps its
// own output and the sanitizers' reports on a copy of it.
void quiet_standard_error(int* argc, char*** argv);

}  // namespace zarvo::fuzz
