#pragma once

#include <QString>
#include <QStringList>

// "mekaro --sum SOUCET.mkr LEDEN.mkr UNOR.mkr …": the statements added up and saved as the
// output. Refusals (a damaged input, a table over its slots, a figure past its type, the
// output naming an input) go to standard error and write nothing; the codes whose names or
// prices differ between the inputs are listed there too, and so are the periods summed, a
// gap between them and the inputs without a period. Inputs that cover the same days twice
// (the same period twice, overlapping periods) are refused unless OverlapAllowed (the
// option --allow-overlap) says to sum them anyway; so are statements of several insurers or
// practices unless MixedAllowed (--mixed-insurers).
class CCommandLineSum
{
public:
    CCommandLineSum(QString strOutput, QStringList inputs);
    void SetOverlapAllowed(bool bAllowed) { m_bOverlapAllowed = bAllowed; }
    // Adds statements of several insurers or practices (--mixed-insurers).
    void SetMixedAllowed(bool bAllowed) { m_bMixed = bAllowed; }
    bool Run();

private:
    // True when the output names one of the inputs (which it must never overwrite).
    bool OutputIsAnInput() const;

    QString m_strOutput;
    QStringList m_inputs;
    bool m_bMixed = false;
    bool m_bOverlapAllowed = false;
};
