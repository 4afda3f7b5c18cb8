#pragma once

#include <QString>
#include <QStringList>

struct CReportTable;

// "mekaro --overview PREHLED.csv|PREHLED.pdf VYKAZ… | SLOZKA" and
// "mekaro --compare ROZDIL.csv|ROZDIL.pdf A.mkr B.mkr|B.csv": the year's overview of the
// statements, or the comparison of two, written as the output's suffix says. Any input that
// cannot be read, an output of another kind or an output that names an input is told on
// standard error and nothing is written.
class CCommandLineTableReport
{
public:
    explicit CCommandLineTableReport(QString strOutput);

    bool RunOverview(const QStringList& inputs) const;
    // bAllLines lists the codes without differences too.
    bool RunComparison(const QString& strA, const QString& strB, bool bAllLines) const;

private:
    bool CheckOutput(const QStringList& inputs) const;
    bool Write(const CReportTable& table) const;

    QString m_strOutput;
};
