#include "doc/CodeItem.h"

CCodeItem::~CCodeItem() = default;
