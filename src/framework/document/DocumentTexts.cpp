/*
 * Shares one set of default sentences, built on first use.
 */
#include "framework/document/DocumentTexts.h"

const CDocumentTexts& CDocumentTexts::Neutral()
{
    static const CDocumentTexts texts;
    return texts;
}
