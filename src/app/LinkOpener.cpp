/*
 * Gives the abstract link opener its out-of-line virtual destructor.
 */
#include "app/LinkOpener.h"

CLinkOpener::~CLinkOpener() = default;
