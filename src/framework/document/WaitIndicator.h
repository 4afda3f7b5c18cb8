#pragma once

// The seam for "please wait" while the program blocks for a moment (waiting for a lock held
// by another program). The window shows the busy cursor; the command line and tests show
// nothing or count.
class CWaitIndicator
{
public:
    virtual ~CWaitIndicator();
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
};

// Shows the wait for the lifetime of the object; nothing when pIndicator is null.
class CWaitScope
{
public:
    explicit CWaitScope(CWaitIndicator* pIndicator) : m_pIndicator(pIndicator)
    {
        if (m_pIndicator != nullptr)
            m_pIndicator->BeginWait();
    }
    ~CWaitScope()
    {
        if (m_pIndicator != nullptr)
            m_pIndicator->EndWait();
    }
    CWaitScope(const CWaitScope&) = delete;
    CWaitScope& operator=(const CWaitScope&) = delete;

private:
    CWaitIndicator* m_pIndicator;
};
