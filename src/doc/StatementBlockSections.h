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
    // The section's payload for a statement; empty when it has nothing to say (the section
    // is then not written).
    QByteArray (*Encode)(const CStatementProperties& properties, const CCodeTables& tables);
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

QByteArray EncodePeriodAndNote(const CStatementProperties& properties, const CCodeTables& tables);
bool DecodePeriodAndNote(CPayloadReader& reader, CStatementPropertiesBlock::Decoded& decoded);
QByteArray EncodePriceSegments(const CStatementProperties& properties, const CCodeTables& tables);
bool DecodePriceSegments(CPayloadReader& reader, CStatementPropertiesBlock::Decoded& decoded);
QByteArray EncodeIdentity(const CStatementProperties& properties, const CCodeTables& tables);
bool DecodeIdentity(CPayloadReader& reader, CStatementPropertiesBlock::Decoded& decoded);
bool ApplyPriceSegments(CStatementPropertiesBlock::Decoded& decoded, CCodeTables& tables);

} // namespace StatementBlockPayloads
