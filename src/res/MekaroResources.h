#pragma once

#include "framework/ui/FrameResources.h"

// The program's resource tables (string table, menus 128 to 132, accelerator table 128,
// toolbar 128, icons) as the framework's windows read them.
class CMekaroResources : public CFrameResources
{
public:
    QString LoadString(unsigned nID) const override;
    const CMenuResource* FindMenu(unsigned nID) const override;
    std::span<const CAcceleratorResource> Accelerators() const override;
    std::span<const unsigned> ToolBarButtons() const override;
    QIcon ToolBarIcon(unsigned nID) const override;
    QIcon Icon(unsigned nID) const override;
};
