#pragma once

#include "framework/ui/MDIChildWnd.h"

// The child window of every statement window. Its caption is the template's window title
// alone ("Standard", "Protetika", "Ostatní kódy", "Výpis výkazu") and never changes.
class CMekaroChldFrame : public CMDIChildWnd
{
    Q_OBJECT

public:
    CMekaroChldFrame() = default;

protected:
    bool PreCreateWindow(CCreateStruct& cs) override;
};
