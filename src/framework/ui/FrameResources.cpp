/*
 * Splits string table entries at line feeds into prompt, tooltip and numbered fields, and collects
 * a command's keys from the accelerator table.
 */
#include "framework/ui/FrameResources.h"

#include "framework/ui/AcceleratorResource.h"

QString CFrameResources::CommandPrompt(unsigned nID) const
{
    return LoadString(nID).section(QLatin1Char('\n'), 0, 0);
}

QString CFrameResources::LoadStringField(unsigned nID, int nField) const
{
    return LoadString(nID).section(QLatin1Char('\n'), nField, nField);
}

QString CFrameResources::CommandTooltip(unsigned nID) const
{
    const QString strText = LoadString(nID);
    const qsizetype nBreak = strText.indexOf(QLatin1Char('\n'));
    // Keeps everything after the first break, later breaks included: "a\nb\nc" gives "b\nc",
    // whereas LoadStringField with 1 gives "b".
    return nBreak < 0 ? QString() : strText.mid(nBreak + 1);
}

QList<QKeySequence> CFrameResources::AcceleratorKeysFor(unsigned nID) const
{
    QList<QKeySequence> keys;
    for (const CAcceleratorResource& accel : Accelerators()) {
        if (accel.nID == nID)
            keys.append(QKeySequence(accel.strKey.toString(), QKeySequence::PortableText));
    }
    return keys;
}
