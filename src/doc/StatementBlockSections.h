#pragma once

#include "doc/StatementPropertiesBlock.h"

#include <QByteArray>
#include <QByteArrayView>

#include <span>

class CCodeTables;
class CPayloadReader;

// One kind of section of the statement block: its identifier and how its payload is written
// and read. The sections are one table (StatementBlockSections), written in its order; a
// section added later is one more row with its two functions, and a program that does not
// know its identifier keeps it as it is.
//
// A section's contents must stay sound whatever becomes of the tables, because a program
// that does not know it writes it back unchanged after any edit; what refers to records is
// checked against them on reading (as the price segments are).
struct CStatementBlockSection
{
    // Four ASCII characters.
    QByteArrayView id;
    // The length of the section's payload for a statement; 0 when it has nothing to say (the
    // section is then not written).
    qsizetype (*PayloadSize)(const CStatementProperties& properties, const CCodeTables& tables);
    // Puts that payload at pOut (room for PayloadSize bytes), so that the whole block is
    // made in one buffer, each field written in place.
    void (*PutPayload)(const CStatementProperties& properties, const CCodeTables& tables, char* pOut);
    // Reads the payload into decoded; false when it is damaged. The caller checks that the
    // whole payload was read and throws away what a refused section left in decoded.
    bool (*Decode)(CPayloadReader& reader, CStatementPropertiesBlock::Decoded& decoded);
    // For a section about the records (null for the others): puts what Decode read into the
    // tables just read, checked against them. False when it does not fit them: the tables
    // are then left as they were, and the section is refused.
    bool (*ApplyToTables)(CStatementPropertiesBlock::Decoded& decoded, CCodeTables& tables);
};

std::span<const CStatementBlockSection> StatementBlockSections();

// The payloads of the sections known today, which are also the payloads of the blocks of
// versions 1 (period and note) and 2 (period and note, then segments).
namespace StatementBlockPayloads {

qsizetype PeriodAndNoteSize(const CStatementProperties& properties, const CCodeTables& tables);
void PutPeriodAndNote(const CStatementProperties& properties, const CCodeTables& tables, char* pOut);
bool DecodePeriodAndNote(CPayloadReader& reader, CStatementPropertiesBlock::Decoded& decoded);
qsizetype PriceSegmentsSize(const CStatementProperties& properties, const CCodeTables& tables);
void PutPriceSegments(const CStatementProperties& properties, const CCodeTables& tables, char* pOut);
bool DecodePriceSegments(CPayloadReader& reader, CStatementPropertiesBlock::Decoded& decoded);
qsizetype IdentitySize(const CStatementProperties& properties, const CCodeTables& tables);
void PutIdentity(const CStatementProperties& properties, const CCodeTables& tables, char* pOut);
bool DecodeIdentity(CPayloadReader& reader, CStatementPropertiesBlock::Decoded& decoded);
bool ApplyPriceSegments(CStatementPropertiesBlock::Decoded& decoded, CCodeTables& tables);

} // namespace StatementBlockPayloads
