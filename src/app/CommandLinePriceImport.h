#pragma once

#include <QDir>
#include <QString>

// "mekaro --import-prices CENIK.csv [VYKAZ.mkr] --output NOVY.mkr": the price list applied
// to the statement (or to a new one from the code list in codeListDir) and saved as the
// output. The report (what the file is, every change, every refused row by line) goes to
// standard error; with any refused row nothing is written.
class CCommandLinePriceImport
{
public:
    CCommandLinePriceImport(QString strPriceList, QString strStatement, QString strOutput, QDir codeListDir);
    bool Run();

private:
    QString m_strPriceList;
    QString m_strStatement;
    QString m_strOutput;
    QDir m_codeListDir;
};
