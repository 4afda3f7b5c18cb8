#pragma once

#include "doc/StatementChange.h"

#include <QList>
#include <QObject>

class CMekaro1Doc;

// Records every change a statement tells its views (CMekaro1Doc::changed), in order, as a
// view or model would receive it.
class CChangeRecorder : public QObject
{
public:
    explicit CChangeRecorder(CMekaro1Doc& doc);

    const QList<CStatementChange>& Changes() const { return m_changes; }
    // How often the views were told of something done: every change but the about-to phase
    // of a reset (a table step, an item, the properties, a refresh: one each).
    int Told() const;
    void Clear() { m_changes.clear(); }

private:
    QList<CStatementChange> m_changes;
};

// A change in words, for the messages of QCOMPARE ("ItemChanged S[1] from 0x…").
char* toString(const CStatementChange& change);
