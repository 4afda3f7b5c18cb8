/*
 * Makes documents and child windows from the factories and the frame class given at construction,
 * and finds documents and views again later. Strings and the icon come from the host's resources
 * under the template's resource number, so they are empty until SetHost has been called. A new
 * frame is loaded first and given to the host only once that has succeeded; InitialUpdateFrame is
 * a separate, later step.
 */
#include "framework/ui/DocTemplate.h"

#include "framework/document/Document.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/FrameResources.h"
#include "framework/ui/RuntimeClass.h"
#include "framework/ui/TemplateHost.h"
#include "framework/ui/View.h"

#include <algorithm>

CDocTemplate::CDocTemplate(unsigned nIDResource, DocumentFactory createDocument, const CRuntimeClass* pFrameClass,
                           ViewFactory createView, const CDocumentTexts& texts)
    : m_nIDResource(nIDResource), m_createDocument(std::move(createDocument)), m_pFrameClass(pFrameClass),
      m_createView(std::move(createView)), m_texts(texts)
{
}

CDocTemplate::~CDocTemplate() = default;

QString CDocTemplate::GetDocString(DocStringIndex index) const
{
    if (m_pHost == nullptr)
        return {};
    // Start and end index are the same, so exactly one field is returned: docName (1) of "A\nB\nC"
    // gives "B". A field the string lacks comes back empty.
    return m_pHost->GetResources().LoadString(m_nIDResource).section(QLatin1Char('\n'), index, index);
}

QIcon CDocTemplate::GetIcon() const
{
    return m_pHost != nullptr ? m_pHost->GetResources().Icon(m_nIDResource) : QIcon();
}

bool CDocTemplate::HasDocument(const CDocument* pDocument) const
{
    const std::vector<CDocument*> documents = GetDocuments();
    return std::find(documents.begin(), documents.end(), pDocument) != documents.end();
}

CView* CDocTemplate::FindView(const CDocument* pDocument) const
{
    if (pDocument == nullptr)
        return nullptr;
    // A document may also have views in other templates' frames, or views that are no CView or
    // have no frame yet; these are passed over.
    for (CDocView* pDocView : pDocument->GetViews()) {
        auto* pView = dynamic_cast<CView*>(pDocView);
        const CMDIChildWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
        if (pFrame != nullptr && pFrame->GetDocTemplate() == this)
            return pView;
    }
    return nullptr;
}

std::unique_ptr<CDocument> CDocTemplate::CreateNewDocument() const
{
    return m_createDocument ? m_createDocument() : nullptr;
}

CMDIChildWnd* CDocTemplate::CreateNewFrame(CDocument* pDocument, CMDIChildWnd*)
{
    CCmdTarget* pObject = m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr;
    auto* pFrame = dynamic_cast<CMDIChildWnd*>(pObject);
    // The created object may be of another class, so it is deleted through pObject; deleting null
    // does nothing.
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    if (!pFrame->LoadFrame(this, {m_createView, GetDocString(windowTitle), GetIcon()}, pDocument)) {
        delete pFrame;
        return nullptr;
    }
    if (m_pHost != nullptr)
        m_pHost->AddChildFrame(pFrame);
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CMDIChildWnd* pFrame, CDocument* pDocument, bool bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDocument, bMakeVisible);
}
