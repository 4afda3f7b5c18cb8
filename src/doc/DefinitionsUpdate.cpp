// Writing a statement's code list back as the practice's code list ("Aktualizovat").
//
// The three files are written whole under staged names first and replace the old ones
// together under the code list folder's lock (CCodeListUpdate), so a failure or a crash
// leaves either the old definitions and titles or the new ones, never a mixed pair.
#include "doc/CodeListUpdate.h"
#include "doc/Mekaro1Doc.h"

bool CMekaro1Doc::WriteDefinitions()
{
    return CCodeListUpdate(*this, m_pWaitIndicator).Run();
}
