/*
 * Takes FWS_ADDTOTITLE out of the window style before the base class gets it.
 */
#include "app/MekaroChldFrame.h"

bool CMekaroChldFrame::PreCreateWindow(CCreateStruct& cs)
{
    cs.style &= ~FWS_ADDTOTITLE;
    return CMDIChildWnd::PreCreateWindow(cs);
}
