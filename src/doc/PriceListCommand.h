#pragma once

class CDocumentDialogs;
class CMekaro1Doc;

// "Načíst ceník ze souboru…": a price list from a CSV file, previewed and applied to the
// statement as one undo step ("načtení ceníku", CMekaro1Doc::ReplaceCodeList).
class CPriceListCommand
{
public:
    CPriceListCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs);

    void Run();

private:
    CMekaro1Doc& m_doc;
    CDocumentDialogs& m_dialogs;
};
