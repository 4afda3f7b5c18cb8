#pragma once

struct CDocumentTexts;

// The document layer's sentences in a statement's words ("výkaz").
const CDocumentTexts& StatementTexts();
