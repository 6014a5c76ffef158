/*
 * Loads both texts, keeps them until the modal box closes, then frees them.
 */
#include "shell/error_box.h"

#include "core/resource_text.h"

void ShowErrorBox(UINT captionId, UINT textId)
{
    LPSTR caption = LoadResourceText(captionId);
    LPSTR text = LoadResourceText(textId);

    MessageBox(NULL, text, caption, MB_ICONSTOP);
    FreeResourceText(text);
    FreeResourceText(caption);
}
