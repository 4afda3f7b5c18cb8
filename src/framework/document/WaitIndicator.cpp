/*
 * Defines the virtual destructor through which implementations are destroyed.
 */
#include "framework/document/WaitIndicator.h"

CWaitIndicator::~CWaitIndicator() = default;
