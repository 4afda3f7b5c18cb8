#pragma once

#include "framework/ui/DocTemplate.h"

#include <functional>

// A template that keeps any number of open documents, each in its own child windows.
// New documents are titled from the document name and a running count ("výkaz1", ...).
class CMultiDocTemplate : public CDocTemplate
{
public:
    using CDocTemplate::CDocTemplate;
    ~CMultiDocTemplate() override;

    CDocument* OpenDocumentFile(const QString& strPathName, bool bMakeVisible = true) override;
    // A new untitled document, titled and shown as a new one, whose contents fill puts in
    // place instead of its OnNewDocument (fill returns false, having told why: nothing opens).
    CDocument* OpenUntitledDocument(const std::function<bool(CDocument&)>& fill, bool bMakeVisible = true);
    std::vector<CDocument*> GetDocuments() const override;
    std::unique_ptr<CDocument> TakeDocument(CDocument* pDocument) override;

private:
    // A new document in a new frame, made ready by load (false: discarded again).
    CDocument* OpenInNewFrame(const std::function<bool(CDocument&)>& load, bool bMakeVisible);
    // The untitled document's title, taken only once it has been made.
    bool MakeUntitled(CDocument& document, const std::function<bool(CDocument&)>& fill);
    void DiscardNewDocument(CDocument* pDocument, CMDIChildWnd* pFrame);

    std::vector<std::unique_ptr<CDocument>> m_docList;
    int m_nUntitledCount = 0;
};
