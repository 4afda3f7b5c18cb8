#pragma once

#include "framework/ui/DocTemplate.h"

// A template that keeps any number of open documents, each in its own child windows.
// New documents are titled from the document name and a running count ("výkaz1", ...).
class CMultiDocTemplate : public CDocTemplate
{
public:
    using CDocTemplate::CDocTemplate;
    ~CMultiDocTemplate() override;

    CDocument* OpenDocumentFile(const QString& strPathName, bool bMakeVisible = true) override;
    std::vector<CDocument*> GetDocuments() const override;
    std::unique_ptr<CDocument> TakeDocument(CDocument* pDocument) override;

private:
    void DiscardNewDocument(CDocument* pDocument, CMDIChildWnd* pFrame);

    std::vector<std::unique_ptr<CDocument>> m_docList;
    int m_nUntitledCount = 0;
};
