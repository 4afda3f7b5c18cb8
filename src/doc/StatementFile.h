#pragma once

#include "doc/StatementPropertiesBlock.h"

#include <QString>

class CArchive;
class CCodeTables;

// The statement file (".mkr") as tables: little-endian, no header, the three counts
// (standard, prosthetics, others), then every item of the three tables in that order,
// slot 0 upwards. Failures are kept in the archive (counts outside 0..100, a file cut
// short); after a failure the tables hold what was read whole and must be discarded.
// nBytesBehind: what the caller writes behind the tables, given room with them.
void StoreStatementTables(CArchive& ar, const CCodeTables& tables, qint64 nBytesBehind = 0);
void LoadStatementTables(CArchive& ar, CCodeTables& tables);
// A whole statement file, read as opening reads it: the tables, then the properties block
// behind them, which never costs the tables (a damaged or foreign block gives defaults and
// a notice). False, with the failure kept in the archive, when the tables cannot be read.
bool LoadStatement(CArchive& ar, CCodeTables& tables, CStatementPropertiesBlock::Decoded* pDecoded);

// Why tables whose names together pass InputLimits::kNamesTotalBytes are neither written nor
// read.
QString NamesTooLongText();
