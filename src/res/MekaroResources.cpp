/*
 * Passes each resource request of the framework's windows on to a lookup function of the res
 * folder, adding no data of its own.
 */
#include "res/MekaroResources.h"

#include "res/AcceleratorTable.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"
#include "res/ToolBarResource.h"

QString CMekaroResources::LoadString(unsigned nID) const
{
    return LoadResourceString(nID);
}

const CMenuResource* CMekaroResources::FindMenu(unsigned nID) const
{
    return FindMenuResource(nID);
}

std::span<const CAcceleratorResource> CMekaroResources::Accelerators() const
{
    return MainAccelerators();
}

std::span<const unsigned> CMekaroResources::ToolBarButtons() const
{
    return MainToolBarButtons();
}

QIcon CMekaroResources::ToolBarIcon(unsigned nID) const
{
    return ToolBarIconFor(nID);
}

// IconResourcePath registers the bundled pictures before it returns, so the path can be resolved
// once QIcon uses it.
QIcon CMekaroResources::Icon(unsigned nID) const
{
    return QIcon(IconResourcePath(nID));
}
