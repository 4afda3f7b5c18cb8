#pragma once

#include "framework/document/DocumentTexts.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDocument;
class CMDIChildWnd;
class CRuntimeClass;
class CTemplateHost;
class CView;

// Ties a document class to a child frame class and the making of a view. Its resource number
// picks the template string (seven fields), the icon and the menu of its child windows; the
// template's views are known by the frames it made, so several templates may make views of
// one class, each configured for its template.
class CDocTemplate
{
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    // A new view, not yet in a frame (owned by the caller until a frame takes it).
    using ViewFactory = std::function<CView*()>;

    // The fields of the template string, in order.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    // texts: the sentences naming the kind of document, for messages given before one exists
    // (the question about a file another program holds).
    CDocTemplate(unsigned nIDResource, DocumentFactory createDocument, const CRuntimeClass* pFrameClass,
                 ViewFactory createView, const CDocumentTexts& texts = CDocumentTexts::Neutral());
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;
    virtual ~CDocTemplate();

    unsigned GetResourceID() const { return m_nIDResource; }
    QString GetDocString(DocStringIndex index) const;
    // The icon of this template's child windows.
    QIcon GetIcon() const;
    const CDocumentTexts& GetDocumentTexts() const { return m_texts; }

    // The application the template belongs to (set when it is registered), or null.
    CTemplateHost* GetHost() const { return m_pHost; }
    void SetHost(CTemplateHost* pHost) { m_pHost = pHost; }

    // A new document (path empty: a new statement; otherwise that file), shown in a new child
    // window of this template. Null on failure, after the user has been told why.
    virtual CDocument* OpenDocumentFile(const QString& strPathName, bool bMakeVisible = true) = 0;

    // A new child window with this template's view on pDocument (hidden), taken into the
    // application (AddChildFrame), or null.
    CMDIChildWnd* CreateNewFrame(CDocument* pDocument, CMDIChildWnd* pOther);
    // The new view's first update, then showing and activating the frame when asked.
    void InitialUpdateFrame(CMDIChildWnd* pFrame, CDocument* pDocument, bool bMakeVisible = true);

    // The documents registered with this template, oldest first.
    virtual std::vector<CDocument*> GetDocuments() const = 0;
    bool HasDocument(const CDocument* pDocument) const;
    // The first view of pDocument in a child window this template made, or null.
    CView* FindView(const CDocument* pDocument) const;
    // Takes pDocument out of the template and hands it over, or null when it is not here.
    virtual std::unique_ptr<CDocument> TakeDocument(CDocument* pDocument) = 0;

protected:
    std::unique_ptr<CDocument> CreateNewDocument() const;

private:
    unsigned m_nIDResource;
    DocumentFactory m_createDocument;
    const CRuntimeClass* m_pFrameClass;
    ViewFactory m_createView;
    const CDocumentTexts& m_texts;
    CTemplateHost* m_pHost = nullptr;
};
