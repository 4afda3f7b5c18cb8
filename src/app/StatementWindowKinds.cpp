/*
 * Builds the table of windows a statement can be shown in, pairing each window's resources and
 * command with a function that creates its view. The views themselves are created later, when that
 * function is called.
 */
#include "app/StatementWindowKinds.h"

#include "doc/CategoryInfo.h"
#include "doc/CommandIds.h"
#include "framework/ui/FrameResources.h"
#include "res/ToolBarResource.h"
#include "views/CategoryListView.h"
#include "views/Vyp4View.h"

std::vector<CWindowKind> StatementWindowKinds(const CFrameResources& resources)
{
    std::vector<CWindowKind> kinds;
    // The caption is the first field of the window's string.
    const auto row = [&resources](unsigned nID, unsigned nShowCommand, std::function<CView*()> createView) {
        return CWindowKind{nID, nShowCommand, resources.LoadStringField(nID, 0), IconResourcePath(nID),
                           std::move(createView)};
    };
    for (const CCategoryInfo& info : CCategoryInfo::All()) {
        // The category is copied into the function, which outlives this loop and its info
        // reference.
        kinds.push_back(row(info.nWindowId, info.nViewCommand,
                            [category = info.category]() -> CView* { return new CCategoryListView(category); }));
    }
    kinds.push_back(row(IDR_REPORT, ID_VIEW_REPORT, []() -> CView* { return new CVyp4View; }));
    return kinds;
}
