#pragma once

#include <QString>
#include <QStringList>

// "mekaro --sum SOUCET.mkr LEDEN.mkr UNOR.mkr …": the statements added up and saved as the
// output. Refusals (a damaged input, a table over its slots, a figure past its type, the
// output naming an input) go to standard error and write nothing; the codes whose names or
// prices differ between the inputs are listed there too.
class CCommandLineSum
{
public:
    // bMixed adds statements of several insurers or practices (--mixed-insurers).
    CCommandLineSum(QString strOutput, QStringList inputs, bool bMixed = false);
    bool Run();

private:
    // True when the output names one of the inputs (which it must never overwrite).
    bool OutputIsAnInput() const;

    QString m_strOutput;
    QStringList m_inputs;
    bool m_bMixed = false;
};
