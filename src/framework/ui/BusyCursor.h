#pragma once

#include "framework/document/WaitIndicator.h"

// The window's wait: the busy cursor over the whole application.
class CBusyCursor : public CWaitIndicator
{
public:
    void BeginWait() override;
    void EndWait() override;
};
