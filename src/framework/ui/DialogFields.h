#pragma once

#include <QByteArray>
#include <QtGlobal>

class CMessageSink;
class QLineEdit;

// How a dialog's edit fields show values and read them back: one function per kind of
// value. Reading validates; a field that does not parse is told to the user, gets the focus
// with the offending text selected, and the read returns false, so that a dialog reading
// its fields one after the other (a && b && c) stops at the first bad one.
namespace DialogFields {

// Text kept in code page 1250 and typed as Unicode; the field shows its beginning. A
// character the code page cannot hold is named to the user instead of being replaced.
void Show(QLineEdit& edit, const QByteArray& value);
bool Read(QLineEdit& edit, CMessageSink& messages, QByteArray& value);
// A finite 32-bit float, shown in the shortest plain form that reads back unchanged; text
// left as it was shown keeps the value exactly.
void Show(QLineEdit& edit, float value);
bool Read(QLineEdit& edit, CMessageSink& messages, float& value);
// An unsigned 32-bit whole number.
void Show(QLineEdit& edit, quint32 value);
bool Read(QLineEdit& edit, CMessageSink& messages, quint32& value);

} // namespace DialogFields
