#pragma once

#include <QString>

struct CDocumentTexts;

// The document layer's sentences in a statement's words ("výkaz").
const CDocumentTexts& StatementTexts();
// Asked before a statement whose file holds data of a newer version (%1 the file) is saved
// over it.
QString NewerBlockDroppedQuestion(const QString& strFile);
