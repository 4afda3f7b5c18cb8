#pragma once

#include "doc/StatementIdentity.h"
#include "doc/StatementPeriod.h"

#include <QString>

// What a statement says about itself besides its tables: the period it covers, a note, and
// the insurer it is billed to with the practice's identifiers.
struct CStatementProperties
{
    // The longest note kept, in characters: a line or two of text.
    static constexpr int kMaxNoteChars = 1000;

    CStatementPeriod period;
    QString strNote;
    CStatementIdentity identity;

    // Nothing set: such a statement's file holds its tables only.
    bool IsEmpty() const { return !period.IsSet() && strNote.isEmpty() && identity.IsEmpty(); }
    bool operator==(const CStatementProperties&) const = default;
};
