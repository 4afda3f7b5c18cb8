#include "doc/DocumentDialogs.h"

CDocumentDialogs::~CDocumentDialogs() = default;
