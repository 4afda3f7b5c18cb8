#pragma once

#include <QString>

class CArchive;
class CCodeTables;

// The statement file (".mkr") as tables: little-endian, no header, the three counts
// (standard, prosthetics, others), then every item of the three tables in that order,
// slot 0 upwards. Failures are kept in the archive (counts outside 0..100, a file cut
// short); after a failure the tables hold what was read whole and must be discarded.
void StoreStatementTables(CArchive& ar, const CCodeTables& tables);
void LoadStatementTables(CArchive& ar, CCodeTables& tables);

// Why tables whose names together pass InputLimits::kNamesTotalBytes are neither written nor
// read.
QString NamesTooLongText();
