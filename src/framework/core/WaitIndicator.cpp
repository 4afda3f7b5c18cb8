/*
 * Gives the CWaitIndicator destructor its out-of-line definition, with default behaviour.
 */
#include "framework/core/WaitIndicator.h"

CWaitIndicator::~CWaitIndicator() = default;
