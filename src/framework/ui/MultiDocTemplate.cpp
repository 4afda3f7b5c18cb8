/*
 * Owns the open documents of one template and makes each new one together with its frame. Opening
 * a file and making an untitled document both end in OpenInNewFrame, which lists the document,
 * creates the frame, runs the load callback and only then performs the first update. When the
 * frame or the load fails, DiscardNewDocument undoes what was done. The pointers handed out do not
 * own; ownership leaves through TakeDocument.
 */
#include "framework/ui/MultiDocTemplate.h"

#include "framework/document/Document.h"
#include "framework/document/MessageSink.h"
#include "framework/document/StandardIds.h"
#include "framework/ui/FrameResources.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/TemplateHost.h"

CMultiDocTemplate::~CMultiDocTemplate() = default;

std::vector<CDocument*> CMultiDocTemplate::GetDocuments() const
{
    std::vector<CDocument*> documents;
    documents.reserve(m_docList.size());
    for (const auto& pDocument : m_docList)
        documents.push_back(pDocument.get());
    return documents;
}

std::unique_ptr<CDocument> CMultiDocTemplate::TakeDocument(CDocument* pDocument)
{
    for (auto it = m_docList.begin(); it != m_docList.end(); ++it) {
        if (it->get() == pDocument) {
            // Moved out before the erase, so that erasing destroys an empty pointer and not the
            // document, which now belongs to the caller.
            std::unique_ptr<CDocument> pTaken = std::move(*it);
            m_docList.erase(it);
            return pTaken;
        }
    }
    return nullptr;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const QString& strPathName, bool bMakeVisible)
{
    if (strPathName.isEmpty())
        return OpenUntitledDocument([](CDocument& document) { return document.OnNewDocument(); }, bMakeVisible);
    return OpenInNewFrame(
        [this, &strPathName](CDocument& document) {
            // The recent-file list is touched only after a successful load, so a file that failed
            // to open is not added by this.
            if (!document.OnOpenDocument(strPathName))
                return false;
            if (GetHost() != nullptr)
                GetHost()->AddToRecentFileList(strPathName);
            return true;
        },
        bMakeVisible);
}

CDocument* CMultiDocTemplate::OpenUntitledDocument(const std::function<bool(CDocument&)>& fill, bool bMakeVisible)
{
    return OpenInNewFrame([this, &fill](CDocument& document) { return MakeUntitled(document, fill); }, bMakeVisible);
}

bool CMultiDocTemplate::MakeUntitled(CDocument& document, const std::function<bool(CDocument&)>& fill)
{
    // The number is used only once the new document has been made.
    document.SetTitle(GetDocString(docName) + QString::number(m_nUntitledCount + 1));
    // The title is set before fill runs. With a count of 2 the document gets number 3; if fill
    // fails the count stays 2, and the next attempt gets number 3 again.
    if (!fill(document))
        return false;
    ++m_nUntitledCount;
    return true;
}

CDocument* CMultiDocTemplate::OpenInNewFrame(const std::function<bool(CDocument&)>& load, bool bMakeVisible)
{
    std::unique_ptr<CDocument> pOwned = CreateNewDocument();
    if (pOwned == nullptr)
        return nullptr;
    CDocument* pDocument = pOwned.get();
    // Listed before the frame is made, because DiscardNewDocument finds the document through this
    // list. The raw pointer stays valid: moving the unique_ptr does not move the document.
    m_docList.push_back(std::move(pOwned));

    CMDIChildWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    if (pFrame == nullptr) {
        DiscardNewDocument(pDocument, nullptr);
        if (GetHost() != nullptr)
            GetHost()->Messages().ShowMessage(GetHost()->GetResources().LoadString(AFX_IDP_FRAME_FAILED),
                                              MessageIcon::Error, MessageButtons::Ok);
        return nullptr;
    }
    if (!load(*pDocument)) {
        DiscardNewDocument(pDocument, pFrame);
        return nullptr;
    }
    // Comes after load, so that the views are first updated on a document that already has its
    // contents.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

// Takes the document out before its frame goes, so that closing the frame does not try to
// close the document a second time.
void CMultiDocTemplate::DiscardNewDocument(CDocument* pDocument, CMDIChildWnd* pFrame)
{
    // pTaken keeps the document alive until the function ends, so the frame is deleted while its
    // document still exists. pFrame may be null, when no frame could be made.
    std::unique_ptr<CDocument> pTaken = TakeDocument(pDocument);
    delete pFrame;
}
