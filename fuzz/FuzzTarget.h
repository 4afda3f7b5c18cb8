#pragma once

#include <cstddef>
#include <cstdint>

// The entry point every fuzz target defines. The fuzzing build links it with libFuzzer;
// the normal build links it with ReplayMain.cpp, which feeds it every file of a corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize);

// A broken invariant: prints what broke and aborts, so libFuzzer (or the replay test)
// reports the input as a crash.
[[noreturn]] void FuzzFail(const char* pszWhat);
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzFail(#condition);                                                                  \
    } while (false)
