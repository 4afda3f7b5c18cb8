/*
 * Flushes the message to stderr before abort() ends the process.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

void FuzzFail(const char* pszWhat)
{
    std::fprintf(stderr, "fuzz invariant broken: %s\n", pszWhat);
    std::fflush(stderr);
    std::abort();
}
