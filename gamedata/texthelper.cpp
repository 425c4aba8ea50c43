#include "texthelper.h"

void CTextHelper::LoadStringArrays()
{
}
