// The statement file (".mkr"): CMekaro1Doc::Serialize.
//
// Little-endian, no header: the three counts (standard, prosthetics, others), then every
// item of the three tables in that order, slot 0 upwards, as
//   price (double) · code (int32) · name (length-prefixed code page 1250) ·
//   count (uint32) · quantity (double).
// Both the count and the quantity are stored for every item, whatever its table.
//
// A statement with a period or a note, or with work summed in at several prices, carries
// them in a block of sections behind the last record (CStatementPropertiesBlock); one
// without has no block, so its file is the tables alone. A reader that stops after the last record reads
// the same tables from either.

#include "doc/StatementFile.h"

#include "doc/CategoryInfo.h"
#include "doc/InputLimits.h"
#include "framework/storage/SourceFile.h"
#include "doc/Mekaro1Doc.h"
#include "doc/StatementPropertiesBlock.h"

#include "framework/document/Archive.h"

#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// A record's bytes but its name and the name's prefix: price, code, count, quantity.
constexpr qint64 kRecordFixedBytes = 8 + 4 + 4 + 8;

// One item's record put at pOut (room for kRecordFixedBytes, the name and its prefix), each
// field as the archive writes it: price (double), code, the name with the archive's length
// prefix, count, quantity (double). Returns where the next record goes.

char* PutRecord(const CCodeItem& item, char* pOut)
{
    const qsizetype nName = item.m_strName.size();
    const int nPrefix = CArchive::LengthPrefixSize(static_cast<quint64>(nName));
    pOut = CArchive::PutField(static_cast<double>(item.m_fPrice), pOut);
    pOut = CArchive::PutField(static_cast<qint32>(item.m_nCode), pOut);
    CArchive::PutLengthPrefix(static_cast<quint64>(nName), pOut);
    std::memcpy(pOut + nPrefix, item.m_strName.constData(), size_t(nName));
    pOut += nPrefix + nName;
    pOut = CArchive::PutField(static_cast<quint32>(item.m_nCount), pOut);
    return CArchive::PutField(static_cast<double>(item.m_fQuantity), pOut);
}

void LoadItem(CArchive& ar, CCodeItem& item)
{
    double dPrice = 0.0;
    qint32 nCode = 0;
    double dQuantity = 0.0;
    ar >> dPrice;
    item.m_fPrice = static_cast<float>(dPrice);
    ar >> nCode;
    item.SetCode(nCode);
    ar >> item.m_strName;
    ar >> item.m_nCount;
    ar >> dQuantity;
    item.m_fQuantity = static_cast<float>(dQuantity);
}

// Nothing in the program makes a price or quantity that is not a finite number; one in a
// file would turn every total into nonsense, so the file is refused.
void CheckItemValues(CArchive& ar, const CCodeItem& item)
{
    if (ar.HasError())
        return;
    if (!std::isfinite(item.m_fPrice))
        ar.SetError(u"položka s kódem %1 nemá platnou cenu"_s.arg(item.m_nCode));
    else if (!std::isfinite(item.m_fQuantity))
        ar.SetError(u"položka s kódem %1 nemá platné množství"_s.arg(item.m_nCode));
}

} // namespace

qint64 CMekaro1Doc::MaxFileBytes() const
{
    return InputLimits::kStatementBytes;
}

QString NamesTooLongText()
{
    return u"názvy položek mají dohromady více než povolených %1"_s.arg(
        CSourceFile::SizeText(InputLimits::kNamesTotalBytes));
}

void StoreStatementTables(CArchive& ar, const CCodeTables& tables, qint64 nBytesBehind)
{
    // The records' size first: they, and what is to follow them, take one room, and the
    // records are put there one after another.
    // Each record is its fixed fields, its name's prefix and the name: the names' bytes are
    // wanted alone as well, so the three are summed apart.
    qint64 nFixedBytes = 4 * qint64(kCategoryCount);
    qint64 nPrefixBytes = 0;
    qint64 nNameBytes = 0;
    for (ItemCategory category : kAllCategories) {
        const int nCount = tables.Count(category);
        nFixedBytes += nCount * kRecordFixedBytes;
        for (int i = 0; i < nCount; ++i) {
            const qsizetype nName = tables.Item(category, i).m_strName.size();
            nPrefixBytes += CArchive::LengthPrefixSize(static_cast<quint64>(nName));
            nNameBytes += nName;
        }
    }
    const qint64 nBytes = nFixedBytes + nPrefixBytes + nNameBytes;
    // Nothing is written that could not be read back.
    if (nNameBytes > InputLimits::kNamesTotalBytes) {
        ar.SetError(NamesTooLongText());
        return;
    }
    ar.ReserveRoom(nBytes + nBytesBehind);
    char* pOut = ar.AppendRoom(nBytes);
    if (pOut == nullptr)
        return;
    for (ItemCategory category : kAllCategories)
        pOut = CArchive::PutField(static_cast<qint32>(tables.Count(category)), pOut);
    for (ItemCategory category : kAllCategories) {
        // The items are taken by a pointer of their own: a store through pOut could be the
        // table's for all the compiler knows, which would read its count again per record.
        const CCodeItem* pItem = &tables.Item(category, 0);
        const CCodeItem* const pEnd = pItem + tables.Count(category);
        for (; pItem != pEnd; ++pItem)
            pOut = PutRecord(*pItem, pOut);
    }
}

void LoadStatementTables(CArchive& ar, CCodeTables& tables)
{
    tables.Clear();
    // The counts come from the file: a table has 100 slots, so anything outside 0..100 is
    // a damaged file and nothing is read.
    ar.SetStringLimit(InputLimits::kNameBytes);
    qint32 anCounts[kCategoryCount] = {};
    for (qint32& nCount : anCounts)
        ar >> nCount;
    if (ar.HasError())
        return;
    for (ItemCategory category : kAllCategories) {
        const qint32 nCount = anCounts[static_cast<int>(category)];
        if (nCount < 0 || nCount > CCodeTables::kTableSize) {
            ar.SetError(u"počet položek tabulky %1 (%2) je mimo rozsah 0 až %3"_s
                            .arg(QString::fromUtf16(CCategoryInfo::Of(category).pszMessageName))
                            .arg(nCount)
                            .arg(CCodeTables::kTableSize));
            return;
        }
    }
    for (ItemCategory category : kAllCategories) {
        const qint32 nInFile = anCounts[static_cast<int>(category)];
        for (int i = 0; i < nInFile && !ar.HasError(); ++i) {
            CCodeItem& item = tables.AppendSlot(category);
            LoadItem(ar, item);
            CheckItemValues(ar, item);
        }
    }
    if (!ar.HasError() && tables.NameBytes() > InputLimits::kNamesTotalBytes)
        ar.SetError(NamesTooLongText());
}

bool LoadStatement(CArchive& ar, CCodeTables& tables, CStatementPropertiesBlock::Decoded* pDecoded)
{
    LoadStatementTables(ar, tables);
    if (ar.HasError())
        return false;
    *pDecoded = CStatementPropertiesBlock::DecodeInto(ar.ReadRest(CStatementPropertiesBlock::kMaxBytes + 1), tables);
    return true;
}

void CMekaro1Doc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The block is laid out first, so that the whole file is collected in one allocation
        // and the block put straight behind the records.
        const auto layout = CStatementPropertiesBlock::LayoutOf(m_properties, m_tables, m_unknownBlockSections);
        StoreStatementTables(ar, m_tables, layout.nBytes);
        if (char* pBlock = layout.nBytes > 0 ? ar.AppendRoom(layout.nBytes) : nullptr)
            CStatementPropertiesBlock::Put(layout, m_properties, m_tables, m_unknownBlockSections, pBlock);
        return;
    }
    // A statement read whole becomes the document's contents; a damaged one leaves the
    // document as it was (empty: opening has cleared it), and the open step reports it.
    CStatementPropertiesBlock::Decoded decoded;
    if (m_tables.TotalCount() == 0) {
        // Opening has cleared the document: the statement is read straight into its tables,
        // and a damaged one is cleared again, which spares clearing and moving a second set.
        emit changed(CStatementChange::TablesAboutToBeReset(CStatementChange::kAllTables));
        const bool bRead = LoadStatement(ar, m_tables, &decoded);
        if (bRead) {
            GetUndoStack().clear();
            SetCodeListChanged(m_bCodeListChanged);
        } else {
            m_tables.Clear();
        }
        emit changed(CStatementChange::TablesReset(CStatementChange::kAllTables));
        if (!bRead)
            return;
    } else {
        CCodeTables tables;
        if (!LoadStatement(ar, tables, &decoded))
            return;
        ResetTables(std::move(tables), m_bCodeListChanged);
    }
    // A block that is damaged or not ours is skipped with a word in the status bar.
    PutProperties(decoded.properties);
    m_strLoadNotice = decoded.strNotice;
    m_bUnreadNewerBlock = decoded.bNewerVersion;
    m_unknownBlockSections = std::move(decoded.unknownSections);
}
