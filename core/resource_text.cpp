#include "core/resource_text.h"

#include "core/monitor_state.h"

// The longest string in the table, with room to spare.
#define RESOURCE_TEXT_MAX 256

LPSTR LoadResourceText(UINT id)
{
    HGLOBAL hText, hSmaller;
    LPSTR text;
    short length;

    hText = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, RESOURCE_TEXT_MAX);
    if (hText == NULL)
        return NULL;
    text = (LPSTR)GlobalLock(hText);
    if (text == NULL) {
        GlobalFree(hText);
        return NULL;
    }

    length = LoadString(MonitorState.hInstance, id, text, RESOURCE_TEXT_MAX);
    GlobalUnlock(hText);
    if (length <= 0) {
        GlobalFree(hText);
        return NULL;
    }

    // Shrinking may move the block, so the address is taken again after it;
    // should the shrink fail, the larger block still holds the text.
    hSmaller = GlobalReAlloc(hText, (DWORD)length + 1, GMEM_NODISCARD);
    if (hSmaller != NULL)
        hText = hSmaller;
    text = (LPSTR)GlobalLock(hText);
    if (text == NULL)
        GlobalFree(hText);
    return text;
}

void FreeResourceText(LPSTR text)
{
    HGLOBAL hText;

    if (text == NULL)
        return;
    hText = (HGLOBAL)LOWORD(GlobalHandle(text));
    GlobalUnlock(hText);
    GlobalFree(hText);
}
